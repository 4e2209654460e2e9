/*
 * Hands the command line to runSubcommand with a table that pairs each command word with its usage
 * text and handler, and returns the result as the exit status of the process.
 */
#include "tools/bench/BenchCommand.h"
#include "tools/cli/Subcommands.h"
#include "tools/generate/GenerateCommand.h"
#include "tools/solve/SolveCommand.h"
#include "tools/state/StateCommand.h"
#include "tools/verify/VerifyCommand.h"

namespace {

// A new subcommand needs an entry here with its name, usage text and handler; the array takes its
// length from the entries.
constexpr tools::Subcommand kSubcommands[] = {
    {"solve", "solve STATE    print a shortest solution of a 36-character state string", tools::runSolveCommand},
    {"generate", "generate --seed S --out DIR [--jobs N] [--counts A,B,C,D]    write a puzzle set and users.db",
     tools::runGenerateCommand},
    {"bench", "bench [--repeat N] FILE    time the solver on every state of FILE (one a line)", tools::runBenchCommand},
    {"state", "state [--db FILE] PACK PUZZLE    print a puzzle's state string (both numbered from 0)",
     tools::runStateCommand},
    {"verify", "verify [--counts A,B,C,D] DIR    check a puzzle set against every rule", tools::runVerifyCommand},
};

}  // namespace

int main(int argc, char** argv)
{
    return tools::runSubcommand("tarnix-puzzles", kSubcommands, argc, argv);
}
