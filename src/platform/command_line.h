// The game's command line: flags ("--dev") and options with a value
// ("--script FILE" or "--script=FILE"), with a generated --help.
//
// Written here rather than taken from a parsing library: the ones at hand
// print through iostreams, whose start-up builds every locale facet, about
// 0.6 MB of resident memory before the first frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CommandLine {
public:
    explicit CommandLine(std::string_view about) : about_(about) {}

    void flag(std::string_view name, bool& target, std::string_view help);
    void option(std::string_view name, std::string& target, std::string_view valueName, std::string_view help);

    // The process ends before it starts: with code 0 and `text` for standard
    // output (help), or with code 2 and `text` for standard error.
    struct Exit {
        int code;
        std::string text;
    };
    // Sets the targets; nullopt means go on and run.
    std::optional<Exit> parse(int argc, const char* const* argv) const;

    std::string help(const std::string& program) const;

private:
    struct Entry {
        std::string name, valueName, help;
        bool* flag = nullptr;
        std::string* value = nullptr;
    };
    const Entry* find(const std::string& name) const;

    std::string about_;
    std::vector<Entry> entries_;
};

}  // namespace platform
