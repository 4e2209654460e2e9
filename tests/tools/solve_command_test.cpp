/*
 * Tests the solve command at two levels. The table of cases calls it in-process through the shared
 * CommandCaseTest fixture and compares standard output exactly; the last test starts the built
 * program through a shell and checks that the first argument selects the subcommand. That test
 * needs tarnix-puzzles to be built already.
 */
#include "tools/solve/SolveCommand.h"
#include "tools/support/CommandCase.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using SolveCommandTest = CommandCaseTest;

TEST_P(SolveCommandTest, PrintsTheSolutionOrAnError)
{
    expectCase(tools::runSolveCommand);
}

// Status 0 means solved, 1 no solution and 2 bad input. A solved start and a hopeless one both
// print 0 moves, so the status tells them apart. Codes run from the last move to the first: 548 is
// 0x0224, the red block's exit, and 16705 is 0x4141, the upward move that has to clear its way
// before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveCommandTest,
    ::testing::Values(
        // Red block from column 0 right by 4: 0x0224; the vertical block up by 1 from (1,4): 0x4141.
        CommandCase{"Solved", {"..........B.XX..B..................."}, 0, "moves 2\ncodes 548 16705\nstates 21\n", ""},
        CommandCase{"AlreadySolved", {"................XX.................."}, 0, "moves 0\ncodes\nstates 1\n", ""},
        // Column 4 stays closed: 3 places of the red block times 3 of the blocks in column 4.
        CommandCase{"NoSolution", {"....C.....C.XX..C.....B.....B......."}, 1, "moves 0\ncodes\nstates 9\n", ""},
        CommandCase{"WrongLength", {"XX..."}, 2, "", "36 characters"},
        CommandCase{"UnknownCharacter", {"............XX..?..................."}, 2, "", "unknown character '?'"},
        CommandCase{"RunsThatAreNoBlocks", {"............XXX....................."}, 2, "", "row 2"},
        CommandCase{"NoState", {}, 2, "", "usage"},
        CommandCase{"TwoStates", {"............XX......................", "............XX......................"}, 2, "",
                    "usage"},
        CommandCase{"UnknownOption", {"--fast", "............XX......................"}, 2, "",
                    "unknown option '--fast'"}),
    commandCaseName);

struct ProcessResult {
    // Stays -1 when the program could not be started or did not exit normally, a value no exit
    // status can have.
    int status = -1;
    std::string out;
};

// Runs the built tarnix-puzzles with `args`, standard error joined to standard output.
ProcessResult runPuzzlesBinary(const std::string& args)
{
    ProcessResult run;
    std::string command = std::string(TARNIX_BINARY_DIR "/bin/tarnix-puzzles ") + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 256> buffer{};
    // fread returns 0 at the end of the output, which ends the loop. The buffer has no terminator,
    // so the count is passed along.
    while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), read);
    // pclose waits for the child, so it comes after all output has been read; closing earlier
    // could cut the child off while writing.
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SolveCommandBinaryTest, DispatchesSubcommands)
{
    ProcessResult solved = runPuzzlesBinary("solve ............XX......................");
    EXPECT_EQ(solved.status, 0);
    // Searched for instead of compared, because the error stream is mixed in. A red block alone in
    // its row has 5 places, hence 5 states.
    EXPECT_NE(solved.out.find("moves 1\ncodes 548\nstates 5\n"), std::string::npos) << solved.out;

    ProcessResult unknown = runPuzzlesBinary("slove ............XX......................");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.out.find("unknown command 'slove'"), std::string::npos) << unknown.out;

    ProcessResult bare = runPuzzlesBinary("");
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.out.find("usage"), std::string::npos) << bare.out;
}

}  // namespace
