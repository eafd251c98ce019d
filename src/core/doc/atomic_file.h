#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include "core/doc/file_stamp.h"
#include "core/doc/scoped_fd.h"
#include "core/doc/temp_file.h"
#include "core/doc/write_options.h"

// The one way the program writes a file. A regular file (or a new one) is written into a
// temporary beside it, which has no name while it is written where the system allows, then
// synced, named and renamed over the target on Commit, and the folder synced; so the target is
// either the old file or the whole new one, and a writer killed on the way leaves nothing that
// the next write of the target does not remove. A file the user may not write is refused as the
// shell's `>` would refuse it, before anything is written; a replaced file keeps its owner,
// its extended attributes (its access control list among them) and its mode where the system
// lets us, and never grants more than before where it does not (core/doc/kept_attributes.h).
// A link is followed first, so the file
// it names is replaced and the link stays. One of our own descriptors (/dev/stdout) is written
// at its offset, and a device, pipe or other node is written in place, never replaced.
// Dropping the object without a successful Commit removes the temporary file.

// What kind of failure stopped a write, so a caller can word it in its own language.
enum class WriteRefusal {
    None,
    System,             // the operating system's reason, in ErrorString
    NoPipeReader,       // a pipe nobody reads, refused rather than waited on
    FolderNotWritable,  // the folder cannot take the temporary (the file itself may be writable)
};

// One English phrase for a failed write, as the command-line tool prints it after
// "cannot write: ".
std::string DescribeWriteFailure(WriteRefusal refusal, const std::string& error);

class CAtomicFile {
public:
    explicit CAtomicFile(const std::string& target, const WriteOptions& options = {});
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // False once anything has failed; later writes are dropped.
    bool IsOpen() const { return m_file != nullptr; }
    bool Write(const void* data, size_t size);
    // Flushes, syncs, closes and renames; true when the target now holds every byte.
    bool Commit();

    // The replaced file as Commit left it; unknown for a write in place or a failed one.
    const CFileStamp& WrittenStamp() const { return m_written; }

    // The operating system's reason for the first failure.
    const std::string& ErrorString() const { return m_error; }
    WriteRefusal Refusal() const { return m_error.empty() ? WriteRefusal::None : m_refusal; }

    // Called once each commit, after the temporary is named and closed and just before it is
    // renamed over its target, so a test can run a second writer there.
    static void SetRenameHookForTests(std::function<void()> hook);

private:
    void OpenTemporary(const std::string& target);
    // Opens an existing target for writing (old.fd stays -1 when there is none). False, with
    // the reason, when the user may not write it.
    bool OpenReplaced(ScopedFd& old, struct stat& status);
    void OpenInPlace(const std::string& path, bool waitForReader);
    void OpenDescriptor(int fd);
    void OpenStream(int fd);
    bool CommitTemporary();
    // Flushes (and with sync, syncs) the stream; on failure records why and discards.
    bool Flush(bool sync);
    bool Close();
    void Fail();
    void Discard();

    int m_folder = -1;         // the target's folder (replaced files only)
    std::string m_targetName;  // the target's name in it
    TempFile m_temp;           // fd is -1 when writing in place
    bool m_inPlace = false;
    std::FILE* m_file = nullptr;
    std::string m_error;
    WriteRefusal m_refusal = WriteRefusal::System;
    CFileStamp m_written;
};
