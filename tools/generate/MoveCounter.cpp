#include "tools/generate/MoveCounter.h"

#include "puzzle/solver/BasicSolver.h"

namespace tools {

int MoveCounter::movesToSolve(const PackedState& start)
{
    positions_.clear();
    positions_.record(start, PositionStore::kRoot);
    // Positions are recorded in breadth-first order; layerEnd is where the current distance ends.
    int moves = 0;
    uint32_t layerEnd = 1;
    for (uint32_t head = 0; head < positions_.size(); ++head) {
        if (head == layerEnd) {
            ++moves;
            layerEnd = static_cast<uint32_t>(positions_.size());
        }
        const PackedState state = positions_.state(head);
        if (BasicSolver::isGoalWithState(state))
            return moves;
        BasicSolver::exploreFromState(state, [this, head](const PackedState& next) { positions_.record(next, head); });
    }
    return -1;
}

}  // namespace tools
