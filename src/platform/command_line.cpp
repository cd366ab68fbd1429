/*
 * Matches the program's arguments against a list of registered names and writes what it finds
 * straight into variables the caller owns. Each registration fills one of two target pointers, and
 * parse() and help() tell a flag from an option by which one is set, so registrations must come
 * before either call.
 */
#include "platform/command_line.h"

#include <algorithm>

namespace platform {

void CommandLine::flag(std::string_view name, bool& target, std::string_view help) {
    entries_.push_back({std::string(name), {}, std::string(help), &target, nullptr});
}

void CommandLine::option(std::string_view name, std::string& target, std::string_view valueName,
                         std::string_view help) {
    entries_.push_back({std::string(name), std::string(valueName), std::string(help), nullptr, &target});
}

// With a name registered twice the first entry wins. The pointer leads into entries_, so a later
// registration may invalidate it.
const CommandLine::Entry* CommandLine::find(const std::string& name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

// Targets are written as the arguments are read, so a refusal or --help leaves the earlier ones
// already changed.
std::optional<CommandLine::Exit> CommandLine::parse(int argc, const char* const* argv) const {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "quorrin";
    const auto refuse = [&](const std::string& why) {
        return Exit{2, why + "\nRun with --help to see the options.\n"};
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") return Exit{0, help(program)};
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) return refuse("unexpected argument: " + arg);
        const std::size_t equals = arg.find('=');
        // Without '=' the position is npos and substr takes the whole word. Only the first '='
        // splits: "--script=a=b" is --script with the value "a=b".
        const std::string name = arg.substr(0, equals);
        const Entry* entry = find(name);
        if (!entry) return refuse("unknown option: " + name);
        if (entry->flag) {
            if (equals != std::string::npos) return refuse(name + " takes no value");
            *entry->flag = true;
        } else if (equals != std::string::npos) {
            *entry->value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next word is the value even when it starts with a dash,
            // so a bad value ("--screen -5x10") reaches its own check.
            *entry->value = argv[++i];
        } else {
            return refuse(name + " needs a value: " + name + " " + entry->valueName);
        }
    }
    return std::nullopt;
}

std::string CommandLine::help(const std::string& program) const {
    std::string text = about_ + "\nUsage: " + program + " [OPTIONS]\n\nOptions:\n";
    std::vector<std::pair<std::string, std::string>> rows{{"-h, --help", "Print this help and exit"}};
    for (const Entry& e : entries_) rows.emplace_back(e.value ? e.name + " " + e.valueName : e.name, e.help);
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    // Pads to the widest usage plus two: next to "--script FILE" (13), "-h, --help" (10) gets 5
    // spaces.
    for (const auto& [usage, what] : rows) text += "  " + usage + std::string(width - usage.size() + 2, ' ') + what + "\n";
    return text;
}

}  // namespace platform
