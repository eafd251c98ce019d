#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/doc/file_stamp.h"

// Why a file could not be read. Only regular files are read: a FIFO, a device or a folder is
// refused without being waited on, so no open ever blocks on a missing writer.
//
// These are the refusals every reader of a named file shares: the map reader's MapError and
// the chip sheet loader's ChipSheetRefusal use the same names with the meanings given here,
// and AsRefusal carries one over.
enum class ReadRefusal {
    None,
    CannotOpen,      // the system refused the open or a read; see the result's systemMessage
    Folder,          // the name is a folder
    NotRegularFile,  // a FIFO, a device, a socket
    TooLarge,        // more than the reader takes: here the file's bytes, over the caller's
                     // limit; a map's or a sheet's own size for the readers above
};

// The same refusal in a reader's own vocabulary, which names these reasons alike.
template <typename Refusal>
Refusal AsRefusal(ReadRefusal refusal) {
    switch (refusal) {
        case ReadRefusal::None:
            return Refusal::None;
        case ReadRefusal::Folder:
            return Refusal::Folder;
        case ReadRefusal::NotRegularFile:
            return Refusal::NotRegularFile;
        case ReadRefusal::TooLarge:
            return Refusal::TooLarge;
        case ReadRefusal::CannotOpen:
            break;
    }
    return Refusal::CannotOpen;
}

struct ReadResult {
    ReadRefusal refusal = ReadRefusal::None;
    std::string systemMessage;  // the operating system's reason (CannotOpen)

    bool ok() const { return refusal == ReadRefusal::None; }
};

// Opens path for reading when it names a regular file (links followed). Returns the open
// descriptor, or -1 with the reason in `result`. The caller closes the descriptor.
int OpenRegularFile(const std::string& path, ReadResult& result);

// Reads up to `limit` bytes of a regular file into `out` (resized to what was read). With
// refuseLonger, a file longer than limit is refused as TooLarge instead of cut. With stamp,
// also says what the file that was read is on disk.
ReadResult ReadRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                           bool refuseLonger = false, CFileStamp* stamp = nullptr);

// One English phrase for the command-line tool: "is a folder", "is not a regular file", ...
std::string DescribeReadRefusal(const ReadResult& result);
