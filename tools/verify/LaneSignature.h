#pragma once

#include "tools/verify/BoardLayout.h"

#include <array>
#include <cstdint>

namespace tools {

// What a player sees of a puzzle at a glance: which blocks run in which lane. A lane is a row
// (for horizontal blocks) or a column (for vertical ones); blocks never leave their lane and never
// pass one another in it, so the lengths of the blocks of every lane, in order from the left or
// the top, stay the same through every move.
//
// Two puzzles are near-copies, repeats a player would notice, when few block edits turn the lanes
// of one into those of the other, taken as it is or mirrored about the red row. A block edit adds
// a block to a lane, takes one away or changes one's length; few is at most a quarter of the
// blocks of the smaller puzzle, and at least one. Mirroring about the red row exchanges rows 0 and
// 1 with rows 4 and 3, keeps rows 2 and 5 (row 5 has no partner above the red row) and reverses
// the order of the blocks of every column. Puzzles whose positions can be reached from one another
// have the same lanes, so they are near-copies too.
class LaneSignature {
public:
    static constexpr int kLanes = 2 * kBoardSize;

    static LaneSignature of(const BlockList& blocks);
    LaneSignature mirroredAboutRedRow() const;

    int blockCount() const { return blocks_; }
    // The fewest block edits between the two, or limit + 1 when that is more than limit.
    int blockEditsTo(const LaneSignature& other, int limit) const;
    bool operator==(const LaneSignature&) const = default;

private:
    // Per lane (rows 0 to 5, then columns 0 to 5) the block lengths in order, one base-4 digit each,
    // the first block in the lowest digit.
    std::array<uint8_t, kLanes> lanes_{};
    int blocks_ = 0;
};

// The most block edits that still make two puzzles of these signatures near-copies.
int nearCopyEdits(const LaneSignature& a, const LaneSignature& b);
bool areNearCopies(const LaneSignature& a, const LaneSignature& b);

}  // namespace tools
