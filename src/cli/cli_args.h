#pragma once

#include <map>
#include <string>
#include <vector>

// A command's arguments split into positional ones and options that take a value
// ("--chip 16x16" or "--chip=16x16"). Everything after "--" is positional.
struct CliArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;

    const std::string* Value(const std::string& option) const;
};

// False for an option not in valueOptions, one given twice or one missing its value.
bool ParseCliArgs(const std::vector<std::string>& args,
                  const std::vector<std::string>& valueOptions, CliArgs& out);
