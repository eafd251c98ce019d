#pragma once

// The state of a key lock where the windowing system tells it.
enum class LockState { Off, On, Unknown };

struct CKeyLocks {
    LockState kana = LockState::Unknown;
    LockState caps = LockState::Unknown;
    LockState num = LockState::Unknown;
    LockState scroll = LockState::Unknown;
};

CKeyLocks QueryKeyLocks();
