/*
 * Checks a command line against a command's description and sorts it into positionals and options.
 * ParseCliArgs walks the arguments once from left to right, stopping at the first error or help
 * request, and counts the positionals only after the walk. Values are stored as text; turning them
 * into numbers is left to the command.
 */
#include "cli/cli_args.h"

#include "cli/commands.h"

const std::string* CliArgs::Value(const std::string& option) const {
    const auto it = options.find(option);
    return it == options.end() ? nullptr : &it->second;
}

static const CliOption* FindOption(const CliCommand& command, const std::string& name) {
    for (const CliOption& option : command.options)
        if (name == option.name) return &option;
    return nullptr;
}

// The size test lets a lone "-" through as a positional, which is how standard output is named.
static bool IsOptionLike(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

static CliParse Refuse(std::string& error, std::string reason) {
    error = std::move(reason);
    return CliParse::UsageError;
}

CliParse ParseCliArgs(const CliCommand& command, const std::vector<std::string>& args, CliArgs& out,
                      std::string& error) {
    // Clears results of an earlier parse, which would otherwise trip the duplicate check.
    out = CliArgs{};
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !IsOptionLike(arg)) {
            out.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") return CliParse::Help;
        const size_t equals = arg.find('=');
        // Without '=' equals is npos and substr takes the whole argument; "--chip=8x8" gives
        // "--chip".
        const std::string name = arg.substr(0, equals);
        const CliOption* option = FindOption(command, name);
        if (!option) return Refuse(error, "unknown option " + name);
        if (out.Has(name)) return Refuse(error, name + " is given more than once");
        std::string value;
        if (!option->valueName) {
            // Even "--flag=" with nothing after the sign is refused.
            if (equals != std::string::npos) return Refuse(error, name + " takes no value");
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like and skips it in the loop, so in
            // "--chip --help" the word "--help" is the value, not a help request.
            value = args[++i];
        } else {
            return Refuse(error, name + " needs a value: " + option->valueName);
        }
        // Runs for flags too, with an empty value, so a flag should leave accepts null.
        if (option->accepts && !option->accepts(value))
            return Refuse(error, name + " takes " +
                                     (option->rule ? option->rule : "another value") + ", not \"" +
                                     value + "\"");
        out.options.emplace(name, value);
    }
    const size_t wanted = command.positionals.size();
    // The first absent positional is the one at index size(): with one given of two wanted, entry
    // 1 is named.
    if (out.positional.size() < wanted)
        return Refuse(error, std::string("missing ") + command.positionals[out.positional.size()]);
    if (out.positional.size() > wanted)
        return Refuse(error, "unexpected argument \"" + out.positional[wanted] + "\"");
    return CliParse::Run;
}
