#pragma once

#include <string>

// The chip bitmap's path as seen from the folder the output really lands in, with '/'
// separators: the writer's own resolution of the output is followed (links, a dangling link's
// target, `link/..` as the system reads it), and links on the bitmap's path are resolved, so
// the path holds wherever a reader of the file resolves it. False, with the reason in error,
// when the path is not valid UTF-8 or holds a control character: a TMX or JSON file cannot
// carry it unchanged.
bool RelativeImagePath(const std::string& chips, const std::string& out, std::string& path,
                       std::string& error);
