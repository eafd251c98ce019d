#pragma once

#include <sys/stat.h>

// What a replaced file's successor keeps of it: its owner, its extended attributes (the access
// control list among them) and its mode, as far as the system lets this process, as `cp -a`
// does. Whatever cannot be kept must not leave the new file granting anyone more than the old
// one did.

// Gives the temporary (tempFd) what the old file (oldFd, whose status is old) has. False with
// errno when the mode could not be set, since the temporary may then grant more than the old
// file.
bool KeepFileAttributes(int oldFd, const struct stat& old, int tempFd);

// The old file's mode, narrowed for what could not be kept: a new owner gets no more than a
// user other than the owner had, a new group no more than everybody else had, and where the
// access list was lost the group bits (its mask) shrink to what the owning group itself had
// (aclGroupBits, the list's group entry; -1 when nothing was lost). Set-id bits go with an
// owner or group that was not kept.
mode_t NarrowedMode(mode_t oldMode, bool ownerKept, bool groupKept, int aclGroupBits);
