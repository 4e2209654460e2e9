#pragma once

#include "puzzle/solver/PackedState.h"
#include "puzzle/solver/PositionStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

// Every position reachable from a start position, each with the number of moves its shortest
// solution takes (counted as the solver counts them: one slide of one block by any distance).
// Slides can be undone, so the positions reachable from one another form classes; the smallest
// position of a class names it. The containers are kept from one exploration to the next.
class ReachableSet {
public:
    // The moves of a position from which no solved position can be reached.
    static constexpr int kUnsolvable = -1;

    // Records the positions reachable from `start` (position 0) and their moves. False when there
    // are more than `limit` of them; the set is then incomplete and its moves are not computed.
    bool explore(const PackedState& start, size_t limit = SIZE_MAX);

    size_t size() const { return positions_.size(); }
    const PackedState& position(uint32_t index) const { return positions_.state(index); }
    int moves(uint32_t index) const { return moves_[index]; }
    // The most moves any position needs, kUnsolvable when none is solvable.
    int farthestMoves() const { return farthestMoves_; }
    // The first recorded position that needs farthestMoves().
    uint32_t farthest() const { return farthest_; }
    // The name of the class: its smallest position, words compared from the second.
    PackedState smallest() const { return smallest_; }

private:
    void countMoves();

    PositionStore positions_;
    // The neighbours of position i are neighbours_[firstNeighbour_[i]] up to firstNeighbour_[i + 1].
    std::vector<uint32_t> neighbours_;
    std::vector<size_t> firstNeighbour_;
    std::vector<int> moves_;
    std::vector<uint32_t> queue_;
    int farthestMoves_ = kUnsolvable;
    uint32_t farthest_ = 0;
    PackedState smallest_;
};

// Orders positions as ReachableSet::smallest does.
bool positionLess(const PackedState& a, const PackedState& b);

}  // namespace tools
