/*
 * Saves a finished byte array through CAtomicFile and prints refusals in one common form on
 * stderr.
 */
#include "cli/output_file.h"

#include <cstdio>

#include "core/doc/atomic_file.h"

bool WriteOutputFile(const std::string& path, const QByteArray& bytes, std::string& error) {
    CAtomicFile file(path, CLI_WRITE_OPTIONS);
    // Commit is skipped after a failed Write, so incomplete bytes never replace an old file.
    if (!file.Write(bytes.constData(), size_t(bytes.size())) || !file.Commit()) {
        error = "cannot write: " + DescribeWriteFailure(file.Refusal(), file.ErrorString());
        return false;
    }
    return true;
}

int Refuse(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "tessellor-cli: %s: %s\n", file.c_str(), reason.c_str());
    return 1;
}
