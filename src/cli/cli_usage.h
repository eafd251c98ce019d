#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"

// The command's usage line after "tessellor-cli ": "render MAP CHIPS.bmp OUT.png [--chip WxH]".
std::string CommandUsage(const CliCommand& command);

// The usage line, the summary and one line per option.
void PrintCommandHelp(const CliCommand& command, std::FILE* out);

// Every command's usage line with its summary indented below it, so no usage is too long
// for the layout.
void PrintProgramHelp(std::FILE* out);

// Parses the arguments by the command's description and runs it: 0 after --help, 2 with the
// reason and the usage line on stderr for arguments that do not fit, else the command's code.
int RunCliCommand(const CliCommand& command, const std::vector<std::string>& args);
