#include "core/doc/kept_attributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char ACCESS_ACL[] = "system.posix_acl_access";

// The access list's stored form: a 4-byte version, then 8-byte entries of a 16-bit tag, 16-bit
// permissions and a 32-bit id, little-endian.
constexpr size_t ACL_HEADER = 4;
constexpr size_t ACL_ENTRY = 8;
constexpr unsigned ACL_GROUP_OBJ = 0x04;

// An attribute's value, or its list of names; empty when it cannot be read.
std::vector<char> ReadSized(ssize_t (*read)(int, const char*, void*, size_t), int fd,
                            const char* name) {
    // The size may grow between the two calls; ERANGE asks again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = read(fd, name, nullptr, 0);
        if (size <= 0) return {};
        std::vector<char> value(static_cast<size_t>(size));
        const ssize_t got = read(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(size_t(got));
            return value;
        }
        if (errno != ERANGE) return {};
    }
    return {};
}

ssize_t GetValue(int fd, const char* name, void* value, size_t size) {
    return ::fgetxattr(fd, name, value, size);
}

ssize_t ListNames(int fd, const char*, void* list, size_t size) {
    return ::flistxattr(fd, static_cast<char*>(list), size);
}

// The owning group's own permission bits in a stored access list, or -1.
int GroupEntryBits(const std::vector<char>& acl) {
    for (size_t at = ACL_HEADER; at + ACL_ENTRY <= acl.size(); at += ACL_ENTRY) {
        const auto* entry = reinterpret_cast<const unsigned char*>(acl.data() + at);
        const unsigned tag = entry[0] | unsigned(entry[1]) << 8;
        if (tag == ACL_GROUP_OBJ) return int(entry[2] & 07);
    }
    return -1;
}

// Copies every attribute the system lets us read and set; returns the access list's group
// bits when the old file had a list that could not be copied, else -1.
int CopyAttributes(int oldFd, int tempFd) {
    const std::vector<char> names = ReadSized(ListNames, oldFd, nullptr);
    bool hasAcl = false;
    int lostAclGroup = -1;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        const bool isAcl = std::strcmp(name, ACCESS_ACL) == 0;
        const std::vector<char> value = ReadSized(GetValue, oldFd, name);
        const bool copied =
            !value.empty() && ::fsetxattr(tempFd, name, value.data(), value.size(), 0) == 0;
        hasAcl = hasAcl || isAcl;
        if (isAcl && !copied) lostAclGroup = std::max(0, GroupEntryBits(value));
    }
    // A list the folder's default gave the new file would widen what the old file granted.
    if (!hasAcl || lostAclGroup >= 0) (void)::fremovexattr(tempFd, ACCESS_ACL);
    return lostAclGroup;
}

}  // namespace

mode_t NarrowedMode(mode_t oldMode, bool ownerKept, bool groupKept, int aclGroupBits) {
    mode_t mode = oldMode & 07777;
    const mode_t group = (mode >> 3) & 07;
    const mode_t other = mode & 07;
    if (aclGroupBits >= 0) mode = (mode & ~mode_t(070)) | ((group & mode_t(aclGroupBits)) << 3);
    if (!ownerKept) {
        // A writer who is not the owner was in the group class or among the others.
        mode = (mode & ~mode_t(0700)) | ((((mode >> 6) & 07) & (group | other)) << 6);
        mode &= ~mode_t(S_ISUID);
    }
    if (!groupKept) {
        mode = (mode & ~mode_t(070)) | ((((mode >> 3) & 07) & other) << 3);
        mode &= ~mode_t(S_ISGID);
    }
    return mode;
}

bool KeepFileAttributes(int oldFd, const struct stat& old, int tempFd) {
    // A writer that may not give the file back to its owner may still keep its group; what
    // did not stick shows in the status read next and narrows the mode.
    if (::fchown(tempFd, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(tempFd, uid_t(-1), old.st_gid);
    struct stat now;
    if (::fstat(tempFd, &now) != 0) return false;
    const int lostAclGroup = CopyAttributes(oldFd, tempFd);
    const mode_t mode =
        NarrowedMode(old.st_mode, now.st_uid == old.st_uid, now.st_gid == old.st_gid, lostAclGroup);
    return ::fchmod(tempFd, mode) == 0;
}
