#pragma once

#include <string>

// The chip bitmap's path as seen from the folder that really holds the output file, with '/'
// separators. Links on either path are resolved first, so the path still holds when the
// output was named through a linked folder or is itself a link to a file elsewhere.
std::string RelativeImagePath(const std::string& chips, const std::string& out);
