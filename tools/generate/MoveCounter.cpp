/*
 * Counts moves by solving the position's state string; a failed solve and a puzzle without a
 * solution both give -1.
 */
#include "tools/generate/MoveCounter.h"

#include "tools/verify/BoardLayout.h"

#include <string>

namespace tools {

int MoveCounter::movesToSolve(const PackedState& start)
{
    std::string reason;
    if (!search_.solve(stateStringOf(start), reason) || !search_.foundGoal())
        return -1;
    return static_cast<int>(search_.solution().size());
}

}  // namespace tools
