/*
 * Reduces a puzzle to the block lengths in each row and column and measures how many block edits
 * separate two such summaries. Each lane is packed into one byte, so equal lanes are found by
 * comparing numbers and just the differing ones are decoded. areNearCopies sets the limit, then
 * compares the signatures directly and, if that fails, with one of them mirrored.
 */
#include "tools/verify/LaneSignature.h"

#include <algorithm>
#include <vector>

namespace tools {

namespace {

using Lane = std::vector<int>;

// No block has length 0, so a remaining code of 0 marks the end of the lane. Code 14 gives 14 % 4
// = 2, then 3: the lane {2, 3}.
Lane decode(uint8_t code)
{
    Lane lane;
    for (; code != 0; code /= 4)
        lane.push_back(code % 4);
    return lane;
}

// Starts from the last block so that the first ends up in the lowest digit. A legal lane has six
// cells, so at most three blocks of length 2, whose code 42 fits the byte.
uint8_t encode(const Lane& lane)
{
    int code = 0;
    for (auto length = lane.rbegin(); length != lane.rend(); ++length)
        code = code * 4 + *length;
    return static_cast<uint8_t>(code);
}

// The edit distance of two lanes: blocks added, taken away or changed in length.
int laneEdits(uint8_t a, uint8_t b)
{
    Lane first = decode(a);
    Lane second = decode(b);
    // One row of the edit-distance table: entry `column` is the cost of turning the blocks of
    // `first` handled so far into the first `column` blocks of `second`. For {2, 3} and {3} the
    // rows are 0 1, then 1 1, then 2 1, so the distance is 1.
    std::vector<int> previous(second.size() + 1);
    for (size_t column = 0; column <= second.size(); ++column)
        previous[column] = static_cast<int>(column);
    for (size_t row = 1; row <= first.size(); ++row) {
        std::vector<int> current(second.size() + 1);
        current[0] = static_cast<int>(row);
        for (size_t column = 1; column <= second.size(); ++column) {
            int change = previous[column - 1] + (first[row - 1] == second[column - 1] ? 0 : 1);
            current[column] = std::min({change, previous[column] + 1, current[column - 1] + 1});
        }
        previous = std::move(current);
    }
    return previous.back();
}

}  // namespace

LaneSignature LaneSignature::of(const BlockList& blocks)
{
    BlockList ordered = blocks;
    // Lane order must run from the left or top, whatever order the caller's list has.
    sortBlocks(ordered);
    std::array<Lane, kLanes> lanes;
    for (const PlacedBlock& block : ordered)
        lanes[static_cast<size_t>(block.horizontal ? block.y : kBoardSize + block.x)].push_back(block.length);
    LaneSignature signature;
    signature.blocks_ = static_cast<int>(blocks.size());
    for (size_t lane = 0; lane < lanes.size(); ++lane)
        signature.lanes_[lane] = encode(lanes[lane]);
    return signature;
}

LaneSignature LaneSignature::mirroredAboutRedRow() const
{
    LaneSignature mirror;
    mirror.blocks_ = blocks_;
    for (int row = 0; row < kBoardSize; ++row) {
        // Rows 0 to 4 map to 4 - row. Row 5 would land on -1, so it stays.
        int image = row <= 2 * kRedRow ? 2 * kRedRow - row : row;
        mirror.lanes_[static_cast<size_t>(image)] = lanes_[static_cast<size_t>(row)];
    }
    for (int column = 0; column < kBoardSize; ++column) {
        Lane lane = decode(lanes_[static_cast<size_t>(kBoardSize + column)]);
        std::reverse(lane.begin(), lane.end());
        mirror.lanes_[static_cast<size_t>(kBoardSize + column)] = encode(lane);
    }
    return mirror;
}

int LaneSignature::blockEditsTo(const LaneSignature& other, int limit) const
{
    // Every lane that differs takes at least one edit: count those first, and edits only if few.
    int differing = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
        differing += lanes_[static_cast<size_t>(lane)] != other.lanes_[static_cast<size_t>(lane)] ? 1 : 0;
        if (differing > limit)
            return limit + 1;
    }
    int edits = 0;
    // Lanes are edited independently, so their costs add up; a block moved to another lane counts
    // twice, once removed and once added.
    for (int lane = 0; lane < kLanes && edits <= limit; ++lane) {
        if (lanes_[static_cast<size_t>(lane)] != other.lanes_[static_cast<size_t>(lane)])
            edits += laneEdits(lanes_[static_cast<size_t>(lane)], other.lanes_[static_cast<size_t>(lane)]);
    }
    // The sum can overshoot within one lane: with limit 2, costs 1 and 3 make 4, returned as 3.
    return std::min(edits, limit + 1);
}

int nearCopyEdits(const LaneSignature& a, const LaneSignature& b)
{
    // Integer division rounds down: 11 blocks allow 2 edits, and 3 blocks give 0, raised to 1.
    return std::max(1, std::min(a.blockCount(), b.blockCount()) / 4);
}

bool areNearCopies(const LaneSignature& a, const LaneSignature& b)
{
    int limit = nearCopyEdits(a, b);
    // Mirroring one side is enough, because mirroring twice restores the original.
    return a.blockEditsTo(b, limit) <= limit || a.blockEditsTo(b.mirroredAboutRedRow(), limit) <= limit;
}

}  // namespace tools
