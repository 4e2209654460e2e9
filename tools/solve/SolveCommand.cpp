#include "tools/solve/SolveCommand.h"

#include "engine/base/RefPtr.h"
#include "puzzle/solver/BasicSolver.h"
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

    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    solver->solveNow(state);
    const std::vector<int32_t>& solution = solver->solution();
    out << "moves " << solution.size() << "\ncodes";
    for (int32_t code : solution)
        out << ' ' << code;
    out << "\nstates " << solver->positionCount() << "\n";
    return solver->foundGoal() ? 0 : 1;
}

}  // namespace tools
