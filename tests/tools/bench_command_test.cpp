/*
 * Runs the bench command in-process on a small file of states and checks its exit status, its line
 * for each state and its closing total. The fixture writes the file, passes its path as the last
 * argument and collects both streams; times are matched by pattern only, since they vary, while
 * moves and state counts must be exact. The streams are never cleared, so a test can call run()
 * once and then read the output.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "tools/bench/BenchCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BenchCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousSink_ = engine::setLogSink([](const std::string&) {});
        file_ = std::filesystem::path(::testing::TempDir()) / "bench_states.txt";
    }
    void TearDown() override
    {
        // The pool is drained before the old sink returns, so anything logged while objects are
        // released stays silent.
        std::filesystem::remove(file_);
        engine::AutoreleasePool::shared().drain();
        engine::setLogSink(previousSink_);
    }

    // Runs the command on a file of these lines; returns its status.
    int run(const std::string& lines, std::vector<std::string> options = {})
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the command reads it.
        std::ofstream(file_) << lines;
        options.push_back(file_.string());
        return tools::runBenchCommand(options, out_, err_);
    }
    std::vector<std::string> outputLines() const
    {
        std::vector<std::string> lines;
        std::istringstream stream(out_.str());
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    engine::LogSink previousSink_;
    std::filesystem::path file_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(BenchCommandTest, TimesEveryStateAndGoesOnPastMalformedLines)
{
    // The block in column 5 has 4 places. Three of them cross row 2 and leave the red block 4
    // places, the lowest leaves it 5: 3 * 4 + 5 = 17 states.
    std::string solvable = "...........CXX...C.....C............";
    // Column 5 is packed and row 5 is full, so only the red block and the one in row 3 can slide,
    // 4 places each: 16 states, none solved.
    std::string walled = ".....C.....CXX...C22...B.....B333333";
    // The blank line yields no output and the carriage return is not taken as a 37th character.
    // One malformed line is enough for status 2.
    EXPECT_EQ(run(solvable + "\n\n" + "XX\n" + walled + "\r\n", {"--repeat", "3"}), 2);
    std::vector<std::string> lines = outputLines();
    ASSERT_EQ(lines.size(), 4u) << out_.str();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(solvable + " moves 2 states 17 median_us [0-9]+\\.[0-9]"))) << lines[0];
    EXPECT_EQ(lines[1].rfind("XX error a state has 36 characters", 0), 0u) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(walled + " moves -1 states 16 median_us [0-9]+\\.[0-9]"))) << lines[2];
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("total_ms [0-9]+\\.[0-9]{3}"))) << lines[3];
    // Errors in single lines are reported among the results, not on the error stream.
    EXPECT_EQ(err_.str(), "");
}

TEST_F(BenchCommandTest, AllGoodLinesExitZero)
{
    EXPECT_EQ(run("...........CXX...C.....C............\n"), 0);
    // One line for the state and one for the total.
    EXPECT_EQ(outputLines().size(), 2u);
}

TEST_F(BenchCommandTest, RefusesBadArguments)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {{}, "expected one FILE"},
             {{"--repeat", "0", "states.txt"}, "--repeat must be at least 1"},
             {{"--repeat", "many", "states.txt"}, "--repeat"},
             {{"/nonexistent/states.txt"}, "cannot read '/nonexistent/states.txt'"},
         }) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(tools::runBenchCommand(c.args, out, err), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
