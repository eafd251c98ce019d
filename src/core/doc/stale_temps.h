#pragma once

#include <string>

// Removes the temporaries of targetName in folder that writers left when they were killed
// (see temp_name.h). A file is removed only when its writer is proven gone: no process of its
// id runs here and nobody holds the lock each writer keeps on its temporary. Anything else,
// a live writer's file, another target's or a stranger's, is left alone.
void RemoveStaleTemporaries(const std::string& folder, const std::string& targetName);
