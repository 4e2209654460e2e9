/*
 * Reduces a puzzle to a few small codes and bit sets, so that two puzzles can be compared without
 * searching either. PuzzleLook::of fills them once, both as the puzzle stands and mirrored;
 * areNearCopies then holds the first puzzle's plain look against the second's plain and mirrored
 * ones. Lanes are compared by edit distance and places by counting common bits, and either measure
 * alone is enough for a near-copy.
 */
#include "tools/verify/PuzzleLook.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace tools {

namespace {

using Lane = std::vector<int>;

// Takes the digits from the lowest up, the reverse of how encode writes them: lengths 2, 3 become
// 3 * 4 + 2 = 14, and 14 gives back 2, then 3. Stopping at zero relies on no block having length
// 0.
Lane decode(uint8_t code)
{
    Lane lane;
    for (; code != 0; code /= 4)
        lane.push_back(code % 4);
    return lane;
}

uint8_t encode(const Lane& lane)
{
    int code = 0;
    for (auto length = lane.rbegin(); length != lane.rend(); ++length)
        code = code * 4 + *length;
    // Six cells hold at most three blocks of two or more cells, so the code is at most 63 and fits
    // the byte.
    return static_cast<uint8_t>(code);
}

// The edit distance of two lanes: blocks added, taken away or changed in length.
int laneEdits(uint8_t a, uint8_t b)
{
    Lane first = decode(a);
    Lane second = decode(b);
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

int placeOf(const PlacedBlock& block)
{
    // Numbers run from 0 to ((5 * 6 + 5) * 2 + 1) * 2 + 1 = 143, which the three 64-bit words of
    // Places can hold.
    return ((block.y * kBoardSize + block.x) * 2 + (block.horizontal ? 1 : 0)) * 2 + (block.length == 3 ? 1 : 0);
}

// The row a lane of horizontal blocks takes in the mirror.
int mirroredRow(int row)
{
    return row <= 2 * kRedRow ? 2 * kRedRow - row : row;
}

}  // namespace

PuzzleLook PuzzleLook::of(const BlockList& blocks)
{
    BlockList ordered = blocks;
    sortBlocks(ordered);
    std::array<Lane, kLanes> lanes;
    PuzzleLook look;
    look.blocks_ = static_cast<int>(blocks.size());
    for (const PlacedBlock& block : ordered) {
        // The red block counts in its lane but is skipped below, so it never adds to the shared
        // places.
        lanes[static_cast<size_t>(block.horizontal ? block.y : kBoardSize + block.x)].push_back(block.length);
        if (block.red)
            continue;
        int place = placeOf(block);
        look.places_[static_cast<size_t>(place / 64)] |= uint64_t {1} << (place % 64);
        PlacedBlock mirror = block;
        // A vertical block's lowest cell becomes its top one: rows 0 and 1 turn into 3 and 4, so y
        // is 4 - 1 = 3. Anything reaching row 5 gets -1 and no mirrored place.
        mirror.y = 2 * kRedRow - (block.horizontal ? block.y : block.y + block.length - 1);
        if (mirror.y >= 0) {
            int mirroredPlace = placeOf(mirror);
            look.mirroredPlaces_[static_cast<size_t>(mirroredPlace / 64)] |= uint64_t {1} << (mirroredPlace % 64);
        }
    }
    for (int lane = 0; lane < kLanes; ++lane) {
        Lane blocksOfLane = lanes[static_cast<size_t>(lane)];
        look.lanes_[static_cast<size_t>(lane)] = encode(blocksOfLane);
        if (lane < kBoardSize) {
            look.mirroredLanes_[static_cast<size_t>(mirroredRow(lane))] = encode(blocksOfLane);
        } else {
            std::reverse(blocksOfLane.begin(), blocksOfLane.end());
            look.mirroredLanes_[static_cast<size_t>(lane)] = encode(blocksOfLane);
        }
    }
    return look;
}

int PuzzleLook::laneEditsTo(const PuzzleLook& other, bool mirrored, int limit) const
{
    const Lanes& theirs = mirrored ? other.mirroredLanes_ : other.lanes_;
    // Every lane that differs takes at least one edit: count those first, and edits only if few.
    int differing = 0;
    for (size_t lane = 0; lane < lanes_.size(); ++lane) {
        differing += lanes_[lane] != theirs[lane] ? 1 : 0;
        if (differing > limit)
            return limit + 1;
    }
    int edits = 0;
    for (size_t lane = 0; lane < lanes_.size() && edits <= limit; ++lane) {
        if (lanes_[lane] != theirs[lane])
            edits += laneEdits(lanes_[lane], theirs[lane]);
    }
    return std::min(edits, limit + 1);
}

int PuzzleLook::sharedPlacesWith(const PuzzleLook& other, bool mirrored) const
{
    const Places& theirs = mirrored ? other.mirroredPlaces_ : other.places_;
    int shared = 0;
    for (size_t word = 0; word < places_.size(); ++word)
        shared += std::popcount(places_[word] & theirs[word]);
    return shared;
}

bool areNearCopies(const PuzzleLook& a, const PuzzleLook& b)
{
    // For puzzles of 10 and 12 blocks this allows 10 / 4 = 2 edits, and the shared places needed
    // are (2 * 11 + 2) / 3 = 8, two thirds rounded up.
    int editLimit = std::max(1, std::min(a.blockCount(), b.blockCount()) / 4);
    // Two thirds of the larger puzzle's blocks besides the red one.
    int sharedPlaces = (2 * (std::max(a.blockCount(), b.blockCount()) - 1) + 2) / 3;
    for (bool mirrored : {false, true}) {
        if (a.laneEditsTo(b, mirrored, editLimit) <= editLimit || a.sharedPlacesWith(b, mirrored) >= sharedPlaces)
            return true;
    }
    return false;
}

}  // namespace tools
