/*
 * Takes one state string from the command line, runs a solver search on it and prints the result
 * as text. The argument count and the state are checked before the search starts, so a return
 * value of 2 means nothing was written to `out`.
 */
#include "tools/solve/SolveCommand.h"

#include "puzzle/solver/SolverSearch.h"
#include "puzzle/solver/StateValidation.h"
#include "tools/verify/CommandArguments.h"

#include <ostream>

namespace tools {

int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CommandArguments arguments("solve", args, {}, err);
    if (!arguments.ok())
        return 2;
    if (arguments.positional().size() != 1) {
        err << "tarnix-puzzles solve: expected one STATE, got " << arguments.positional().size() << " arguments\n"
            << "usage: tarnix-puzzles solve STATE\n";
        return 2;
    }
    const std::string& state = arguments.positional()[0];
    std::string reason;
    if (!isDecodableState(state, reason)) {
        err << "tarnix-puzzles solve: malformed state '" << state << "': " << reason << "\n";
        return 2;
    }

    SolverSearch search;
    search.solve(state, reason);
    const std::vector<int32_t>& solution = search.solution();
    // All three lines are printed whether or not a goal was found, so a caller has to look at the
    // return value.
    out << "moves " << solution.size() << "\ncodes";
    for (int32_t code : solution)
        out << ' ' << code;
    out << "\nstates " << search.positionCount() << "\n";
    return search.foundGoal() ? 0 : 1;
}

}  // namespace tools
