#pragma once

#include <QByteArray>
#include <string>

#include "core/doc/write_options.h"

// How every command writes its output: "-" is standard output, and a pipe's open waits for its
// reader as the shell's `>` does.
constexpr WriteOptions CLI_WRITE_OPTIONS{true, true};

// Writes the bytes through CAtomicFile, so a failed write leaves neither a partial file nor
// a damaged old one. False with "cannot write: REASON" on failure.
bool WriteOutputFile(const std::string& path, const QByteArray& bytes, std::string& error);

// Prints "tessellor-cli: FILE: REASON" to stderr and returns 1, the exit code of a refusal.
int Refuse(const std::string& file, const std::string& reason);
