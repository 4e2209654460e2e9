/*
 * Runs the search in the order its results depend on: explore from the packed start, count moves,
 * then read the farthest position and unpack it into text.
 */
#include "tools/solve/FarthestPosition.h"

#include "tools/verify/BoardLayout.h"
#include "tools/verify/ReachableSet.h"

namespace tools {

FarthestPosition farthestPosition(const std::string& state)
{
    ReachableSet reachable;
    reachable.explore(PackedState::fromString(state));
    reachable.countMoves();
    FarthestPosition farthest;
    farthest.reachable = reachable.size();
    farthest.moves = reachable.farthestMoves();
    // Skipped, this leaves state empty.
    if (farthest.moves != ReachableSet::kUnsolvable)
        farthest.state = stateStringOf(reachable.position(reachable.farthest()));
    return farthest;
}

}  // namespace tools
