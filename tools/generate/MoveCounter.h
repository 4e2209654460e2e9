#pragma once

#include "puzzle/solver/SolverSearch.h"
#include "tools/verify/PackedState.h"

namespace tools {

// The length of a shortest solution, by the solver's breadth-first search, for use on any thread.
// The positions it records are kept from one count to the next.
class MoveCounter {
public:
    // The moves a shortest solution of `start` takes; -1 when it has none.
    int movesToSolve(const PackedState& start);

private:
    SolverSearch search_;
};

}  // namespace tools
