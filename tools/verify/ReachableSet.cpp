#include "tools/verify/ReachableSet.h"

#include "puzzle/solver/BasicSolver.h"

namespace tools {

bool positionLess(const PackedState& a, const PackedState& b)
{
    return a.words[1] != b.words[1] ? a.words[1] < b.words[1] : a.words[0] < b.words[0];
}

bool ReachableSet::explore(const PackedState& start, size_t limit)
{
    positions_.clear();
    neighbours_.clear();
    firstNeighbour_.assign(1, 0);
    farthestMoves_ = kUnsolvable;
    farthest_ = 0;
    smallest_ = start;
    positions_.record(start, PositionStore::kRoot);
    for (uint32_t index = 0; index < positions_.size(); ++index) {
        if (positions_.size() > limit)
            return false;
        BasicSolver::exploreFromState(positions_.state(index), [&](const PackedState& next) {
            auto [at, added] = positions_.record(next, index);
            if (added && positionLess(next, smallest_))
                smallest_ = next;
            neighbours_.push_back(at);
        });
        firstNeighbour_.push_back(neighbours_.size());
    }
    countMoves();
    return true;
}

void ReachableSet::countMoves()
{
    // Breadth-first outward from every solved position at once.
    moves_.assign(positions_.size(), kUnsolvable);
    queue_.clear();
    for (uint32_t index = 0; index < positions_.size(); ++index) {
        if (BasicSolver::isGoalWithState(positions_.state(index))) {
            moves_[index] = 0;
            queue_.push_back(index);
        }
    }
    for (size_t head = 0; head < queue_.size(); ++head) {
        uint32_t at = queue_[head];
        for (size_t edge = firstNeighbour_[at]; edge < firstNeighbour_[at + 1]; ++edge) {
            uint32_t next = neighbours_[edge];
            if (moves_[next] == kUnsolvable) {
                moves_[next] = moves_[at] + 1;
                queue_.push_back(next);
            }
        }
    }
    for (uint32_t index = 0; index < positions_.size(); ++index) {
        if (moves_[index] > farthestMoves_) {
            farthestMoves_ = moves_[index];
            farthest_ = index;
        }
    }
}

}  // namespace tools
