/*
 * Checks the two text parsers of the desktop program: the one for command line options and the one
 * for the headless script. Each returns an error text beside its result, so the tests look at the
 * error first and at the values after it. The good inputs pin down how values are split and
 * stored, and the bad ones list the forms that must be refused.
 */
#include "desktop/CommandLine.h"
#include "desktop/headless/Script.h"

#include <gtest/gtest.h>

using desktop::parseCommandLine;
using desktop::parseScript;
using K = desktop::ScriptCommand::Kind;

TEST(CommandLineTest, AcceptsTheDocumentedOptions)
{
    auto parsed = parseCommandLine({"--headless", "--script", "s.txt", "--shots", "out", "--size", "320x480",
                                    "--data-dir", "/tmp/d", "--assets", "/tmp/a"});
    ASSERT_EQ(parsed.error, "");
    const auto& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.shotsDir, "out");
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_FALSE(o.play.has_value());

    // The option holds a parsed value and not just the text given, which is why a minimum can be
    // read from it.
    auto play = parseCommandLine({"--play", "............XX.B.....B.............."});
    ASSERT_EQ(play.error, "");
    ASSERT_TRUE(play.options.play.has_value());
    EXPECT_EQ(play.options.play->minimum, 2u);

    auto defaults = parseCommandLine({});
    EXPECT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.width, 640);
    EXPECT_EQ(defaults.options.height, 960);
    EXPECT_FALSE(defaults.options.sizeGiven) << "without --size the window's pixels give the frame";
    EXPECT_FALSE(defaults.options.headless);
}

TEST(CommandLineTest, RejectsWhatItDoesNotKnow)
{
    // Some rows lack a value, some have a malformed size, and 10x10 is well formed but still
    // refused. The options --headless and --script are each refused alone, although the test above
    // accepts them together.
    const std::vector<std::vector<std::string>> bad = {
        {"--fullscreen"}, {"--size"}, {"--size", "640"}, {"--size", "640x"}, {"--size", "10x10"},
        {"--size", "640x960x2"}, {"--data-dir"}, {"--headless"}, {"--script", "s.txt"}, {"extra"},
        {"--play"}, {"--play", "XX"},
    };
    for (const auto& args : bad)
        EXPECT_NE(parseCommandLine(args).error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
}

TEST(ScriptTest, ParsesEveryCommand)
{
    auto parsed = parseScript("# a comment\n\ntap 10 20\ndrag 1 2 3 4\ndrag 1 2 3 4 0.5\nback\nwait 1.5\n"
                              "shot main-menu_1\nalert 1\nquit\ntap-node 17/4098/-3\ndrag-node 18/19/5 0 -50 0.5\n"
                              "paste   XX.B  ..\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 11u);
    std::vector<K> kinds;
    for (const auto& c : parsed.commands)
        kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Tap, K::Drag, K::Drag, K::Back, K::Wait, K::Shot, K::Alert, K::Quit, K::TapNode, K::DragNode, K::Paste}));
    EXPECT_EQ(parsed.commands[0].numbers, (std::vector<float>{10, 20}));
    EXPECT_EQ(parsed.commands[0].line, 3);
    // The time at the end of a drag is optional: the drag before this one has four numbers, this
    // one five.
    EXPECT_EQ(parsed.commands[2].numbers.size(), 5u);
    EXPECT_EQ(parsed.commands[5].name, "main-menu_1");
    // A path is split at its slashes, and a tag in it may be negative.
    EXPECT_EQ(parsed.commands[8].tagPath, (std::vector<int>{17, 4098, -3}));
    EXPECT_EQ(parsed.commands[9].tagPath, (std::vector<int>{18, 19, 5}));
    EXPECT_EQ(parsed.commands[9].numbers, (std::vector<float>{0, -50, 0.5f}));
    // The spaces after the word paste are dropped, while the two inside the text stay.
    EXPECT_EQ(parsed.commands[10].name, "XX.B  ..") << "the rest of the line, as it stands";
}

TEST(ScriptTest, RejectsBadLinesWithTheirNumber)
{
    struct Case {
        const char* script;
        const char* expected;
    } cases[] = {
        {"tap 1 2\njump 3\n", "line 2: unknown command 'jump'"},
        {"tap 1\n", "line 1:"},
        {"tap 1 2 3\n", "line 1:"},
        {"tap x 2\n", "line 1: 'x' is not a number"},
        {"tap nan 2\n", "line 1:"},
        {"wait -1\n", "line 1: a time cannot be negative"},
        {"drag 1 2 3 4 -1\n", "line 1: a time cannot be negative"},
        {"back now\n", "line 1:"},
        {"shot\n", "line 1:"},
        {"shot ../escape\n", "line 1:"},
        {"shot a/b\n", "line 1:"},
        {"shot .hidden\n", "line 1:"},
        {"alert 1.5\n", "line 1:"},
        {"alert -1\n", "line 1:"},
        {"tap-node\n", "line 1:"},
        {"tap-node 1/x\n", "line 1:"},
        {"tap-node 1//2\n", "line 1:"},
        {"tap-node 1/\n", "line 1:"},
        {"tap-node 1 2\n", "line 1:"},
        {"tap-node 1.5\n", "line 1:"},
        {"drag-node 1/2 3\n", "line 1:"},
        {"drag-node 3 4\n", "line 1:"},
        {"drag-node 1/2 3 4 -1\n", "line 1: a time cannot be negative"},
    };
    for (const Case& c : cases) {
        auto parsed = parseScript(c.script);
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for a prefix.
        EXPECT_EQ(parsed.error.rfind(c.expected, 0), 0u) << c.script << " gave '" << parsed.error << "'";
        // One bad line voids the whole script: the first row has a good tap before its unknown
        // command, yet no command is returned.
        EXPECT_TRUE(parsed.commands.empty());
    }
}
