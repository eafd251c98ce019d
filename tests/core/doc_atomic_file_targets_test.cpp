// The targets a save can be aimed at, each written the way the shell's `>` would treat it:
// open descriptors at their offset, files the user may not write refused and left untouched,
// a pipe nobody reads refused at once, long paths and names that are not UTF-8 written where
// they point. Every write runs in a child process, so it can run as another user, with its
// own standard output, and be stopped if it hangs.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/doc/atomic_file.h"
#include "doc_temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Scene {
    std::string target;  // the path handed to the writer
    WriteOptions options;
    bool asNobody = false;  // write as the unprivileged user "nobody"
    int stdoutFd = -1;      // the writer's standard output
    std::string file;       // where the bytes must land, or what must stay untouched
};

struct Outcome {
    bool finished = false;
    bool ok = false;
    std::string error;
};

const passwd* Nobody() { return ::getpwnam("nobody"); }

[[noreturn]] void WriteAndExit(const Scene& scene, int report) {
    if (scene.stdoutFd >= 0) ::dup2(scene.stdoutFd, STDOUT_FILENO);
    if (scene.asNobody) {
        const passwd* nobody = Nobody();
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            _exit(3);
    }
    CAtomicFile out(scene.target, scene.options);
    const bool ok = out.Write("new", 3) && out.Commit();
    const std::string error = DescribeWriteFailure(out.Refusal(), out.ErrorString());
    (void)!::write(report, error.data(), error.size());
    _exit(ok ? 0 : 1);
}

// A writer that has not answered within this time is taken as hung and stopped.
constexpr int HANG_MS = 10000;

Outcome WriteInChild(const Scene& scene) {
    int report[2];
    if (::pipe(report) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        WriteAndExit(scene, report[1]);
    }
    ::close(report[1]);
    Outcome outcome;
    pollfd ready{report[0], POLLIN, 0};
    char buffer[256];
    ssize_t got = -1;
    while (::poll(&ready, 1, HANG_MS) == 1 && (got = ::read(report[0], buffer, sizeof buffer)) > 0)
        outcome.error.append(buffer, size_t(got));
    ::close(report[0]);
    // Only the end of the report (the child's exit) stops the loop with nothing read.
    if (got != 0) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    outcome.ok = outcome.finished && WEXITSTATUS(status) == 0;
    return outcome;
}

int OpenWithHeader(const std::string& path, int flags) {
    WriteAll(path, {'o', 'l', 'd', '\n'});
    return ::open(path.c_str(), O_WRONLY | flags);
}

std::string Text(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// A folder whose path leaves room for a short name but not for a temporary's beside it.
std::string DeepFolder(const CDocTempDir& dir) {
    std::string folder = dir.Path().string();
    const size_t length = PATH_MAX - 16;
    while (folder.size() < length)
        folder += "/" + std::string(std::min<size_t>(200, length - folder.size() - 1), 'd');
    fs::create_directories(folder);
    return folder;
}

struct TargetCase {
    const char* name;
    Scene (*make)(const CDocTempDir& dir);
    bool accepted;
    const char* after;   // what the file holds afterwards
    const char* reason;  // the refusal's reason, when refused
    bool needsRoot;      // the scene gives files to another user
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

const TargetCase TARGETS[] = {
    {"dev_stdout_after_a_header",
     [](const CDocTempDir& d) {
         Scene s{"/dev/stdout", {}, false, -1, d.File("out")};
         s.stdoutFd = OpenWithHeader(s.file, 0);
         ::lseek(s.stdoutFd, 4, SEEK_SET);
         return s;
     },
     true, "old\nnew", "", false},
    {"dev_fd_in_append_mode",
     [](const CDocTempDir& d) {
         Scene s{"", {}, false, -1, d.File("log")};
         const int fd = OpenWithHeader(s.file, O_APPEND);
         s.target = "/dev/fd/" + std::to_string(fd);
         return s;
     },
     true, "old\nnew", "", false},
    {"proc_self_fd_at_its_offset",
     [](const CDocTempDir& d) {
         Scene s{"", {}, false, -1, d.File("out")};
         const int fd = OpenWithHeader(s.file, 0);
         ::lseek(fd, 2, SEEK_SET);
         s.target = "/proc/self/fd/" + std::to_string(fd);
         return s;
     },
     true, "olnew", "", false},
    {"dash_as_standard_output",
     [](const CDocTempDir& d) {
         Scene s{"-", {true, false}, false, -1, d.File("out")};
         s.stdoutFd = OpenWithHeader(s.file, O_APPEND);
         return s;
     },
     true, "old\nnew", "", false},
    {"closed_descriptor",
     [](const CDocTempDir& d) {
         return Scene{"/dev/fd/1000", {}, false, -1, d.File("none")};
     },
     false, "", "Bad file descriptor", false},
    {"read_only_file_as_root",
     [](const CDocTempDir& d) {
         Scene s{d.File("ro"), {}, false, -1, d.File("ro")};
         WriteAll(s.file, {'o', 'l', 'd', '\n'});
         ::chmod(s.file.c_str(), 0444);
         return s;
     },
     true, "new", "", true},
    {"read_only_file_of_the_writer",
     [](const CDocTempDir& d) {
         Scene s{d.File("ro"), {}, true, -1, d.File("ro")};
         WriteAll(s.file, {'o', 'l', 'd', '\n'});
         EXPECT_EQ(::chown(s.file.c_str(), Nobody()->pw_uid, Nobody()->pw_gid), 0);
         ::chmod(s.file.c_str(), 0444);
         return s;
     },
     false, "old\n", "Permission denied", true},
    {"another_users_file",
     [](const CDocTempDir& d) {
         Scene s{d.File("theirs"), {}, true, -1, d.File("theirs")};
         WriteAll(s.file, {'o', 'l', 'd', '\n'});
         ::chmod(s.file.c_str(), 0644);
         return s;
     },
     false, "old\n", "Permission denied", true},
    {"writable_file_in_a_folder_the_writer_may_not_write",
     [](const CDocTempDir& d) {
         const std::string folder = d.File("locked");
         fs::create_directory(folder);
         ::chmod(folder.c_str(), 0755);
         Scene s{folder + "/open", {}, true, -1, folder + "/open"};
         WriteAll(s.file, {'o', 'l', 'd', '\n'});
         ::chmod(s.file.c_str(), 0666);
         return s;
     },
     false, "old\n", "the folder cannot take a temporary file (Permission denied)", true},
    {"root_keeps_another_users_file_theirs",
     [](const CDocTempDir& d) {
         Scene s{d.File("theirs"), {}, false, -1, d.File("theirs")};
         WriteAll(s.file, {'o', 'l', 'd', '\n'});
         EXPECT_EQ(::chown(s.file.c_str(), Nobody()->pw_uid, Nobody()->pw_gid), 0);
         ::chmod(s.file.c_str(), 0640);
         return s;
     },
     true, "new", "", true},
    {"pipe_nobody_reads",
     [](const CDocTempDir& d) {
         Scene s{d.File("pipe"), {}, false, -1, ""};
         ::mkfifo(s.target.c_str(), 0600);
         return s;
     },
     false, "", "no process reads the pipe", false},
    {"path_whose_temporary_would_be_too_long",
     [](const CDocTempDir& d) {
         const std::string file = DeepFolder(d) + "/a";
         WriteAll(file, {'o', 'l', 'd', '\n'});
         return Scene{file, {}, false, -1, file};
     },
     true, "new", "", false},
    {"name_that_is_not_utf8",
     [](const CDocTempDir& d) {
         // The file its decoded name would be stays as it is.
         WriteAll(d.File("\xEF\xBF\xBD\xEF\xBF\xBD.map"), {'o', 'l', 'd', '\n'});
         const std::string file = d.File("\xFF\xFE.map");
         return Scene{file, {}, false, -1, file};
     },
     true, "new", "", false},
};

class CDocAtomicFileTargets : public ::testing::TestWithParam<TargetCase> {
protected:
    void SetUp() override {
        // Another user must be able to reach the folder and to make files in it.
        fs::permissions(dir.Path(), fs::perms::all);
    }
    CDocTempDir dir;
};

TEST_P(CDocAtomicFileTargets, WritesAsTheShellWouldOrRefusesAndTouchesNothing) {
    const TargetCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    if (c.needsRoot && !Nobody()) GTEST_SKIP() << "no user \"nobody\" here";
    const Scene scene = c.make(dir);
    struct stat before {};
    const bool hadFile = !scene.file.empty() && ::stat(scene.file.c_str(), &before) == 0;

    const Outcome outcome = WriteInChild(scene);
    if (scene.stdoutFd >= 0) ::close(scene.stdoutFd);
    ASSERT_TRUE(outcome.finished) << "the write hung or could not start";
    EXPECT_EQ(outcome.ok, c.accepted) << outcome.error;
    if (!c.accepted) {
        EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << outcome.error;
    } else {
        EXPECT_EQ(outcome.error, "");
    }
    if (!scene.file.empty()) {
        EXPECT_EQ(Text(scene.file), c.after);
    }
    struct stat after {};
    if (hadFile && ::stat(scene.file.c_str(), &after) == 0) {
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CDocAtomicFileTargets, ::testing::ValuesIn(TARGETS),
                         [](const auto& info) { return std::string(info.param.name); });

// "-" is a name like any other where no command line gave it.
TEST(CDocAtomicFileDash, IsAFileNameWithoutTheCommandLinesOption) {
    CDocTempDir dir;
    const std::string cwd = fs::current_path().string();
    fs::current_path(dir.Path());
    CAtomicFile out("-");
    const bool ok = out.Write("new", 3) && out.Commit();
    fs::current_path(cwd);
    ASSERT_TRUE(ok) << out.ErrorString();
    EXPECT_EQ(Text(dir.File("-")), "new");
}

}  // namespace
