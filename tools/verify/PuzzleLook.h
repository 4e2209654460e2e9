#pragma once

#include "tools/verify/BoardLayout.h"

#include <array>
#include <cstdint>

namespace tools {

// What a player sees of a puzzle at a glance, to tell repeats apart: its lanes and its blocks'
// places. A lane is a row (for horizontal blocks) or a column (for vertical ones); blocks never
// leave their lane and never pass one another in it, so the lengths of the blocks of every lane,
// in order from the left or the top, stay the same through every move.
//
// Two puzzles are near-copies, repeats a player would notice, when one of them, taken as it is or
// mirrored about the red row, either
// - has lanes that few block edits turn into those of the other (an edit adds a block to a lane,
//   takes one away or changes one's length; few is at most a quarter of the blocks of the smaller
//   puzzle, and at least one), or
// - has at least two thirds of the blocks of the larger puzzle, the red one aside, in the very
//   places the other one has them.
// Mirroring about the red row exchanges rows 0 and 1 with rows 4 and 3. It keeps rows 2 and 5
// for the lanes (row 5 has no partner above the red row) and reverses the order of the blocks of
// every column; a block that would leave the board has no mirrored place. Puzzles whose positions
// can be reached from one another have the same lanes, so they are near-copies too.
class PuzzleLook {
public:
    static PuzzleLook of(const BlockList& blocks);

    // The fewest block edits between the lanes of the two, or limit + 1 when that is more than limit.
    int laneEditsTo(const PuzzleLook& other, bool mirrored, int limit) const;
    // The blocks besides the red one that both have in the same place.
    int sharedPlacesWith(const PuzzleLook& other, bool mirrored) const;

    int blockCount() const { return blocks_; }

private:
    static constexpr int kLanes = 2 * kBoardSize;
    // One bit per place a block besides the red one can take: column, row, axis and length.
    static constexpr int kPlaceWords = 3;

    using Lanes = std::array<uint8_t, kLanes>;
    using Places = std::array<uint64_t, kPlaceWords>;

    // Per lane (rows 0 to 5, then columns 0 to 5) the block lengths in order, one base-4 digit
    // each, the first block in the lowest digit; as the puzzle stands and mirrored.
    Lanes lanes_ {};
    Lanes mirroredLanes_ {};
    Places places_ {};
    Places mirroredPlaces_ {};
    int blocks_ = 0;
};

bool areNearCopies(const PuzzleLook& a, const PuzzleLook& b);

}  // namespace tools
