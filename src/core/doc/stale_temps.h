#pragma once

#include <string>

// Removes the temporaries of targetName in the folder open as folderFd that writers left when
// they were killed (see temp_name.h). A file is removed only when its writer is proven gone:
// nobody holds the lock each writer keeps on its temporary for as long as it lives. Process ids
// come round again (after a reboot, soon), so a running process of the same id proves nothing;
// only on a file system without locks does the id stand as the proof. Anything else, a live
// writer's file, another target's or a stranger's, is left alone.
void RemoveStaleTemporaries(int folderFd, const std::string& targetName);
