#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file or
// connection the program opens later becomes standard input, output or error (a message
// written to "stderr" would land in it). The first thing either program does. False, with
// errno set, when a closed one could not be filled.
bool OpenStandardDescriptors();
