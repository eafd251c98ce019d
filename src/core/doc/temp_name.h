#pragma once

#include <cstdint>
#include <string>

// The name a writer's temporary file has beside its target: ".tessellor-HASH-PID-NONCE.tmp".
// HASH is a short hash of the target's name, so the length never grows with the target's and a
// target as long as the file system allows still has room; PID is the writer's process, so a
// later writer can tell a temporary whose writer is gone.
std::string TempNameFor(const std::string& targetName, long pid, uint32_t nonce);

// True when name is a temporary of targetName; pid gets the process that wrote it.
bool IsTempNameOf(const std::string& name, const std::string& targetName, long& pid);
