// What a replaced file keeps: its access control list and extended attributes, copied as
// `cp -a` copies them, and never a mode that grants anyone more than the old file did, also
// when the writer is another user who may not keep the owner or the group.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/doc/atomic_file.h"
#include "core/doc/kept_attributes.h"
#include "doc_temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr char ACL[] = "system.posix_acl_access";

const passwd* Nobody() { return ::getpwnam("nobody"); }

bool Shell(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// An attribute's value, or "(none)".
std::string Attribute(const std::string& path, const char* name) {
    char value[1024];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "(none)" : std::string(value, size_t(size));
}

mode_t Mode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

bool Save(const std::string& path) {
    CAtomicFile out(path);
    return out.Write("new", 3) && out.Commit();
}

// Saves as "nobody" in a child; true when the save succeeded.
bool SaveAsNobody(const std::string& path) {
    const passwd* nobody = Nobody();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            _exit(3);
        _exit(Save(path) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class CDocAtomicFileAttributes : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAll(file, {'o', 'l', 'd'});
        ::chmod(file.c_str(), 0640);
        if (!Shell("setfacl -m u:nobody:rw " + file) ||
            !Shell("setfattr -n user.note -v kept " + file))
            GTEST_SKIP() << "no setfacl or setfattr, or no ACLs or user attributes here";
    }
    CDocTempDir dir;
    const std::string file = dir.File("a.map");
};

}  // namespace

// The list that lets "nobody" write, and the user's own attribute, survive the owner's save; the
// group bits stay the list's mask, so the owning group gains nothing.
TEST_F(CDocAtomicFileAttributes, OwnersSaveKeepsTheListAndTheAttributes) {
    const std::string acl = Attribute(file, ACL);
    const mode_t mode = Mode(file);
    ASSERT_TRUE(Save(file));
    EXPECT_EQ(Attribute(file, ACL), acl);
    EXPECT_EQ(Attribute(file, "user.note"), "kept");
    EXPECT_EQ(Mode(file), mode);
}

// "nobody" may write the file only through the list: the new file is theirs, and neither its
// new group nor anyone else gets more than the others had before.
TEST_F(CDocAtomicFileAttributes, ListedWritersSaveGrantsNoOneMore) {
    if (::geteuid() != 0 || !Nobody()) GTEST_SKIP() << "needs root and the user nobody";
    fs::permissions(dir.Path(), fs::perms::all);
    const mode_t others = Mode(file) & 07;
    ASSERT_TRUE(SaveAsNobody(file));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, Nobody()->pw_uid);
    EXPECT_EQ(ReadAll(file), (std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ((st.st_mode >> 3) & 07 & ~others, 0u) << std::oct << st.st_mode;
    EXPECT_EQ(st.st_mode & 07 & ~others, 0u) << std::oct << st.st_mode;
}

// A folder's default list goes onto every new file; the successor of a file without a list must
// not keep it, or the listed user gains what the group bits allow.
TEST_F(CDocAtomicFileAttributes, FoldersDefaultListDoesNotReachAFileWithoutOne) {
    const std::string plain = dir.File("plain.map");
    WriteAll(plain, {'o', 'l', 'd'});
    ::chmod(plain.c_str(), 0664);
    ASSERT_TRUE(Shell("setfacl -d -m u:nobody:rw " + dir.Path().string()));
    ASSERT_TRUE(Save(plain));
    EXPECT_EQ(Attribute(plain, ACL), "(none)");
    EXPECT_EQ(Mode(plain), 0664u);
}

TEST(NarrowedMode, GrantsNoClassMoreThanItOrItsNewMembersHadBefore) {
    const struct {
        mode_t old;
        bool ownerKept, groupKept;
        int aclGroupBits;
        mode_t expected;
    } cases[] = {
        {04755, true, true, -1, 04755},   // everything kept
        {06775, false, true, -1, 02775},  // a new owner, among the group before: no set-uid
        {0764, false, true, -1, 0664},    // ... gets no more than the group and others had
        {02664, true, false, -1, 0644},   // a new group gets what the others had, no set-gid
        {0660, false, false, -1, 0600},   // a writer through the list, with nothing kept
        {0660, true, true, 04, 0640},     // a lost list: the owning group's own entry, not the mask
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NarrowedMode(c.old, c.ownerKept, c.groupKept, c.aclGroupBits), c.expected)
            << std::oct << c.old << " " << c.ownerKept << c.groupKept << " " << c.aclGroupBits;
    }
}
