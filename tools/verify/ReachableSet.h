#pragma once

#include "puzzle/solver/BlockLanes.h"
#include "puzzle/solver/KeyStore.h"
#include "tools/verify/PackedState.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

// Every position reachable from a start position and the most moves any of them needs (counted as
// the solver counts them: one slide of one block by any distance). Slides can be undone, so the
// positions reachable from one another form classes; the smallest position of a class names it.
// Positions are numbered in the order the solver's search would record them from the start. The
// containers are kept from one exploration to the next.
class ReachableSet {
public:
    // The moves of a position from which no solved position can be reached.
    static constexpr int kUnsolvable = -1;

    // Records the positions reachable from `start` (position 0). False when the start does not
    // decode into blocks or there are more than `limit` positions; the set is then incomplete.
    bool explore(const PackedState& start, size_t limit = SIZE_MAX);
    // Counts the moves of the positions explored last, which farthestMoves and farthest give.
    void countMoves();

    size_t size() const { return positions_.size(); }
    PackedState position(uint32_t index) const;
    // The most moves any position needs, kUnsolvable when none is solvable or the moves are not
    // counted.
    int farthestMoves() const { return farthestMoves_; }
    // The first recorded position that needs farthestMoves().
    uint32_t farthest() const { return farthest_; }
    // The name of the class: its smallest position, words compared from the second.
    PackedState smallest() const;

private:
    BlockLanes lanes_;
    KeyStore positions_;
    // The same positions outward from the solved ones, a layer of moves after another.
    KeyStore fromGoals_;
    std::vector<uint64_t> farthestKeys_;
    int farthestMoves_ = kUnsolvable;
    uint32_t farthest_ = 0;
};

// Orders positions as ReachableSet::smallest does.
bool positionLess(const PackedState& a, const PackedState& b);

}  // namespace tools
