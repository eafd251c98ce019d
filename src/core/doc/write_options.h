#pragma once

// How CAtomicFile treats targets that a command line names differently from a dialog.
struct WriteOptions {
    // "-" is standard output, as command-line tools spell it; elsewhere it is a file's name.
    bool dashIsStandardOutput = false;
    // A pipe's open waits for its reader, as the shell's `>` does. Without it a pipe nobody
    // reads is refused at once, so an editor never freezes on one.
    bool waitForReader = false;
};
