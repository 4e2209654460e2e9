/*
 * Runs the built game as a child process and judges it by its exit status and combined output.
 * PlayOptionTest supplies a fresh working directory for the captured output, the data directory
 * and any script. runTarnix starts the program through the shell, so position texts go through
 * quoted first.
 */
#include "game/custom_position_cases.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status;
    std::string output;
};

// Runs the built program with these arguments, its standard output and error together.
ProgramRun runTarnix(const std::string& arguments, const fs::path& work)
{
    fs::path output = work / "output.txt";
    // The dummy drivers let the game run with no display or sound device. timeout ends a hung
    // program after 300 seconds, which then shows as status 124.
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 " TARNIX_BINARY_DIR "/bin/tarnix " +
                          arguments + " >" + output.string() + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(output);
    // system() returns a wait status, so the exit code has to be extracted; -1 means the shell did
    // not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
}

// The text as one argument of the shell, whatever it holds.
std::string quoted(const std::string& text)
{
    // A single quote cannot be escaped inside single quotes, so the text closes, adds an escaped
    // quote and reopens: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class PlayOptionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart.
        work = fs::temp_directory_path() / ("tarnix-play-" + std::to_string(::getpid()));
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    fs::path work;
};

TEST_F(PlayOptionTest, AFaultyPositionIsToldOnStandardErrorWithStatusTwoBeforeAnyDataIsTouched)
{
    fs::path data = work / "data";
    for (const custom_position_cases::FaultCase& c : custom_position_cases::faultCases()) {
        SCOPED_TRACE(c.name);
        ProgramRun run = runTarnix("--data-dir " + data.string() + " --play " + quoted(c.text), work);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find("tarnix: --play: " + c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(data));
    }
    EXPECT_EQ(runTarnix("--play", work).status, 2) << "--play needs its position";
}

// The script's stream is a temporary, closed at the end of its statement, so the file is complete
// before the program reads it.
TEST_F(PlayOptionTest, AValidPositionOpensInTheGameAndIsSolvedByDrags)
{
    // The standing block of column 4 one cell down, the red block out.
    std::ofstream(work / "solve.txt") << "wait 0.5\ndrag-node 19/4120/4119/2001 0 50 0.3\nwait 0.3\n"
                                         "drag-node 19/4120/4119/2000 200 0 0.3\nwait 1\nquit\n";
    ProgramRun run = runTarnix("--headless --data-dir " + (work / "data").string() + " --shots " + (work / "shots").string() +
                            " --script " + (work / "solve.txt").string() + " --play " +
                            quoted(custom_position_cases::kTwoMoves),
                        work);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("custom position solved in 2 moves (minimum 2)"), std::string::npos) << run.output;
}

}  // namespace
