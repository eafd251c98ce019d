#pragma once

#include <map>
#include <string>
#include <vector>

// One option a command takes: a flag ("--drop-missing") or one with a value ("--chip WxH",
// also spelt "--chip=WxH").
struct CliOption {
    const char* name;       // "--chip"
    const char* valueName;  // "WxH"; null for a flag
    const char* help;       // one line for the command's --help
    // Whether a value is acceptable; null takes any. A refused value is a usage error.
    bool (*accepts)(const std::string& value) = nullptr;
    const char* rule = nullptr;  // what accepts wants, for that error: "WxH, each from 1 to 1000"
};

// A command's arguments once they passed its description.
struct CliArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // a flag maps to ""

    bool Has(const std::string& option) const { return options.count(option) != 0; }
    const std::string* Value(const std::string& option) const;
};

struct CliCommand;

enum class CliParse { Run, Help, UsageError };

// Splits args by the command's description: exactly its positionals, each of its options at
// most once. "--help" or "-h" before a "--" asks for help; everything after "--", and a lone
// "-", is positional. On UsageError `error` says what was wrong.
CliParse ParseCliArgs(const CliCommand& command, const std::vector<std::string>& args, CliArgs& out,
                      std::string& error);
