#pragma once
// Device nodes made inside a test's own folder, so a writer that wrongly renames over a device
// replaces only this copy, never the system's /dev/null or /dev/full.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

enum class ScratchDevice { Null, Full };

// False where device nodes cannot be made (not root, or a nodev mount): skip the test then.
inline bool MakeScratchDevice(const std::string& path, ScratchDevice kind) {
    const dev_t number = kind == ScratchDevice::Null ? makedev(1, 3) : makedev(1, 7);
    return mknod(path.c_str(), S_IFCHR | 0666, number) == 0;
}
