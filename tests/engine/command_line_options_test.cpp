/*
 * Checks how an argument list is sorted into switches, options with a value and positional
 * arguments, and how faults are gathered. Reading goes on after a fault, so one list can yield
 * several; error gives the first and ok tells whether there are none.
 */
#include "engine/platform/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::CommandLineOptions;

CommandLineOptions read(const std::vector<std::string>& args)
{
    // The first list names the switches, the second the options that take the argument after them
    // as their value.
    return CommandLineOptions(args, {"--help", "-h", "--resume"}, {"--count", "--out"});
}

TEST(CommandLineOptionsTest, SwitchesValuesAndPositionalArgumentsInAnyOrder)
{
    CommandLineOptions options = read({"state.txt", "--count", "12", "-", "--resume", "--out", "--help"});
    EXPECT_TRUE(options.ok()) << options.error();
    EXPECT_TRUE(options.has("--resume"));
    EXPECT_FALSE(options.has("--help")) << "an option's value is never read as an option";
    EXPECT_EQ(options.text("--out"), "--help");
    EXPECT_EQ(options.number("--count"), 12u);
    EXPECT_EQ(options.text("-h"), std::nullopt);
    EXPECT_EQ(options.number("--missing", 7), 7u);
    EXPECT_EQ(options.positional(), (std::vector<std::string>{"state.txt", "-"}));
}

TEST(CommandLineOptionsTest, EveryFaultIsKeptInTheOrderFound)
{
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> faults;
    };
    // A repeated option is a fault whether it takes a value or not. In the last case the unknown
    // option does not stop the reading, so the missing value after it is reported too.
    const Case cases[] = {
        {{"--fast", "1"}, {"unknown option '--fast'"}},
        {{"-5"}, {"unknown option '-5'"}},
        {{"--count"}, {"option '--count' needs a value"}},
        {{"--count", "1", "--count", "2", "--resume", "--resume"},
         {"option '--count' is given twice", "option '--resume' is given twice"}},
        {{"--x", "--out"}, {"unknown option '--x'", "option '--out' needs a value"}},
    };
    for (const Case& c : cases) {
        CommandLineOptions options = read(c.args);
        EXPECT_EQ(options.faults(), c.faults) << testing::PrintToString(c.args);
        EXPECT_EQ(options.error(), c.faults.front());
        EXPECT_FALSE(options.ok());
    }
}

TEST(CommandLineOptionsTest, ANumberIsAWholeDecimalNumberAndNothingElse)
{
    // The last text is 2^64, one more than a uint64_t holds. Options are not declared as numeric,
    // so the fault arises when number is called, which must come before error.
    for (const char* bad : {"", "twelve", "12x", "-1", "1.5", " 12", "18446744073709551616"}) {
        CommandLineOptions options = read({"--count", bad});
        EXPECT_EQ(options.number("--count"), std::nullopt) << bad;
        EXPECT_EQ(options.error(), "option '--count' takes a decimal number, not '" + std::string(bad) + "'");
    }
    EXPECT_EQ(CommandLineOptions::wholeNumber("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(CommandLineOptions::wholeNumber("007"), 7u);
}

}  // namespace
