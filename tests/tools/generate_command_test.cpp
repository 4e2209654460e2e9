/*
 * Exercises the generate and verify commands in-process, with the log silenced. Generation is run
 * with tiny packs into temporary directories and compared byte for byte, then the verifier is run
 * on the result, so the two commands are held to the same rules. Both are also given bad
 * arguments, where the exit status must be 2; status 1 is kept for a directory that was examined
 * and failed.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "support/TempDirectory.h"
#include "tools/generate/GenerateCommand.h"
#include "tools/verify/PuzzleSetVerifier.h"
#include "tools/verify/VerifyCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

class GenerateCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousSink_ = engine::setLogSink([](const std::string&) {});
    }
    void TearDown() override
    {
        // Draining comes before the old sink is put back, so messages from objects released here
        // are still swallowed.
        engine::AutoreleasePool::shared().drain();
        engine::setLogSink(previousSink_);
    }

    // Gives an empty string when the file cannot be opened, so a comparison means something only
    // after a check that one side has content.
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    engine::LogSink previousSink_;
};

// Sizes of the four packs, kept small so that generating stays quick. The rules passed to
// verifyPuzzleSet must name the same numbers.
constexpr const char* kTrialCounts = "6,3,2,2";
const char* const kFiles[] = {"puzzles.db", "users.db", "subpacks.plist", "minmoves000.dat", "minmoves001.dat",
    "minmoves002.dat", "minmoves003.dat"};

// Covers two promises: the number of jobs must not influence the result, and the seed must. The
// options are also given in a different order in the second run, so their order may not matter
// either.
TEST_F(GenerateCommandTest, TheSameSeedGivesTheSameFilesWhateverTheJobs)
{
    TempDirectory first;
    TempDirectory second;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(tools::runGenerateCommand(
                  {"--seed", "9", "--out", first.path(), "--jobs", "1", "--counts", kTrialCounts}, out, err),
        0)
        << err.str();
    ASSERT_EQ(tools::runGenerateCommand(
                  {"--counts", kTrialCounts, "--jobs", "3", "--out", second.path(), "--seed", "9"}, out, err),
        0)
        << err.str();
    // Both runs wrote to the same two streams, so these checks cover the pair.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "") << "quiet when standard error is not a terminal";
    // One differing byte in any file fails here, so nothing that depends on time, on thread
    // scheduling or on the directory's path may reach the output.
    for (const char* name : kFiles) {
        std::string bytes = contents(first.file(name));
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, contents(second.file(name))) << name;
    }

    // Equal files could still be equally wrong, so the set must also pass the verifier with the
    // trial sizes in place of its usual ones.
    tools::VerifyReport report = tools::verifyPuzzleSet(first.path(), tools::PuzzleSetRules::withCounts({6, 3, 2, 2}));
    EXPECT_TRUE(report.passed()) << report.text();

    TempDirectory other;
    ASSERT_EQ(
        tools::runGenerateCommand({"--seed", "10", "--out", other.path(), "--counts", kTrialCounts}, out, err), 0);
    EXPECT_NE(contents(first.file("puzzles.db")), contents(other.file("puzzles.db"))) << "another seed, another set";
}

// A command line that must be refused; the text is searched for within the error output, so the
// rest of the message may change freely.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    // Text the error output must contain.
    std::string err;
};

TEST_F(GenerateCommandTest, RejectsBadArguments)
{
    // Each case breaks one rule and is otherwise well formed, so that the expected message can
    // only come from that rule. The size 0 in 1,0,3,4 shows that four numbers are not enough: each
    // pack needs at least one puzzle.
    const UsageCase generateCases[] = {
        {"no seed", {"--out", "/tmp/x"}, "--seed and --out are required"},
        {"no directory", {"--seed", "1"}, "--seed and --out are required"},
        {"seed not a number", {"--seed", "one", "--out", "/tmp/x"}, "takes a decimal number, not 'one'"},
        {"no jobs", {"--seed", "1", "--out", "/tmp/x", "--jobs", "0"}, "--jobs is at least 1"},
        {"unknown option", {"--seed", "1", "--out", "/tmp/x", "--fast", "1"}, "unknown option '--fast'"},
        {"option twice", {"--seed", "1", "--seed", "2", "--out", "/tmp/x"}, "option '--seed' is given twice"},
        {"option without value", {"--out", "/tmp/x", "--seed"}, "option '--seed' needs a value"},
        {"three counts", {"--seed", "1", "--out", "/tmp/x", "--counts", "1,2,3"}, "--counts takes four pack sizes"},
        {"empty pack", {"--seed", "1", "--out", "/tmp/x", "--counts", "1,0,3,4"}, "--counts takes four pack sizes"},
        {"stray argument", {"--seed", "1", "--out", "/tmp/x", "extra"}, "usage: tarnix-puzzles generate"},
    };
    for (const UsageCase& c : generateCases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(tools::runGenerateCommand(c.args, out, err), 2) << c.name;
        EXPECT_NE(err.str().find(c.err), std::string::npos) << c.name << ": " << err.str();
    }
    // Must exist before the table below, which copies its path. Using a real directory twice makes
    // the number of arguments the only thing wrong in that case.
    TempDirectory empty;
    const UsageCase verifyCases[] = {
        {"no directory", {}, "expected one DIR"},
        {"two directories", {empty.path(), empty.path()}, "expected one DIR"},
        {"not a directory", {empty.file("missing")}, "is not a directory"},
        {"bad counts", {"--counts", "a,b,c,d", empty.path()}, "--counts takes four pack sizes"},
    };
    for (const UsageCase& c : verifyCases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(tools::runVerifyCommand(c.args, out, err), 2) << c.name;
        EXPECT_NE(err.str().find(c.err), std::string::npos) << c.name << ": " << err.str();
    }
}

TEST_F(GenerateCommandTest, VerifyPrintsTheReportAndFailsOnAnEmptyDirectory)
{
    TempDirectory empty;
    std::ostringstream out;
    std::ostringstream err;
    // An empty directory is a valid argument, so the status is 1 and the findings go to standard
    // output, ending in a count of faults.
    EXPECT_EQ(tools::runVerifyCommand({empty.path()}, out, err), 1);
    EXPECT_NE(out.str().find("FAILED puzzles.db holds the packs"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" faults\n"), std::string::npos) << out.str();
}

}  // namespace
