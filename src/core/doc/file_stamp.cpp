/*
 * Takes a file's device, inode, size and modification time, by path or from an open descriptor,
 * and compares a remembered stamp with the file's present one.
 */
#include "core/doc/file_stamp.h"

#include <sys/stat.h>

// Two unknown stamps are equal whatever their other fields hold.
bool operator==(const CFileStamp& a, const CFileStamp& b) {
    if (a.known != b.known) return false;
    if (!a.known) return true;
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.mtimeNs == b.mtimeNs;
}

namespace {

CFileStamp StampOf(const struct stat& st) {
    CFileStamp stamp;
    stamp.known = true;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

CFileStamp ReadFileStamp(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return StampOf(st);
}

CFileStamp ReadDescriptorStamp(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return StampOf(st);
}

bool ChangedOnDisk(const CFileStamp& last, const std::string& path) {
    if (!last.known) return false;
    const CFileStamp now = ReadFileStamp(path);
    // A failed stat gives an unknown stamp, which differs from any known one, so without the
    // now.known test a missing file would count as changed.
    return now.known && now != last;
}
