/*
 * Feeds argument lists to a parser set up with one flag and two valued options, then looks at the
 * variables it filled and at the exit it asked for. No exit means the run goes on; otherwise the
 * exit carries a code and the text to print, 2 for a mistake and 0 for help.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Parsed {
    bool dev = false;
    std::string script, screen;
    std::optional<platform::CommandLine::Exit> exit;
};

// Takes the arguments by value because the program name has to go in front, as in a real argv.
// Options write straight into the fields of the result.
Parsed parse(std::vector<const char*> args) {
    Parsed out;
    platform::CommandLine cli{"About the game"};
    cli.flag("--dev", out.dev, "Development mode");
    cli.option("--script", out.script, "FILE", "Script to run");
    cli.option("--screen", out.screen, "WxH", "Screen size");
    args.insert(args.begin(), "quorrin");
    out.exit = cli.parse(int(args.size()), args.data());
    return out;
}

TEST(CommandLine, FlagsAndValuesInEitherSpelling) {
    const Parsed p = parse({"--dev", "--script", "a b.qs", "--screen=540x960"});
    EXPECT_FALSE(p.exit.has_value());
    EXPECT_TRUE(p.dev);
    EXPECT_EQ(p.script, "a b.qs");
    EXPECT_EQ(p.screen, "540x960");

    // A value that looks like an option is still the value, for its own check
    // to refuse; an empty one after "=" is given as empty.
    EXPECT_EQ(parse({"--screen", "-5x10"}).screen, "-5x10");
    EXPECT_FALSE(parse({"--script="}).exit.has_value());
    EXPECT_FALSE(parse({}).dev);
}

TEST(CommandLine, MistakesEndTheRunWithAMessage) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Only words that start with two dashes and a name count as options; "-d" and a bare "--" are
    // refused as stray arguments. In the last case the valid --dev before the mistake does not
    // hide it.
    const Case cases[] = {
        {{"--devv"}, "unknown option: --devv\n"},
        {{"--dev=yes"}, "--dev takes no value\n"},
        {{"--script"}, "--script needs a value: --script FILE\n"},
        {{"stage.qs"}, "unexpected argument: stage.qs\n"},
        {{"-d"}, "unexpected argument: -d\n"},
        {{"--"}, "unexpected argument: --\n"},
        {{"--dev", "--nope", "--script", "x"}, "unknown option: --nope\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Parsed p = parse(c.args);
        ASSERT_TRUE(p.exit.has_value());
        EXPECT_EQ(p.exit->code, 2);
        // rfind with position 0 can match only at the very start, so the message must come first,
        // ahead of the hint that names --help.
        EXPECT_EQ(p.exit->text.rfind(c.message, 0), 0u) << p.exit->text;
        EXPECT_NE(p.exit->text.find("--help"), std::string::npos);
    }
}

TEST(CommandLine, HelpListsEveryOptionInColumns) {
    for (const char* asked : {"-h", "--help"}) {
        // Help ends the parse where it stands, so the unknown option after it is not reported.
        const Parsed p = parse({"--dev", asked, "--nope"});
        ASSERT_TRUE(p.exit.has_value());
        EXPECT_EQ(p.exit->code, 0);
        // The left column is as wide as its longest entry, the 13 characters of "--script FILE",
        // plus two spaces.
        EXPECT_EQ(p.exit->text,
                  "About the game\n"
                  "Usage: quorrin [OPTIONS]\n\n"
                  "Options:\n"
                  "  -h, --help     Print this help and exit\n"
                  "  --dev          Development mode\n"
                  "  --script FILE  Script to run\n"
                  "  --screen WxH   Screen size\n");
    }
}

}  // namespace
