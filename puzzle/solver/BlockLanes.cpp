/*
 * Turns a state string into blocks with fixed lanes and precomputes the tables that let a search
 * work on 64-bit keys alone. Decoding finds the blocks, orders them, and then fills for each one
 * its cells, slide changes and shifts, before joining neighbours into pairs and setting the goal
 * test. The other functions translate keys back into state strings and move codes, and rely on the
 * block order of the last decode.
 */
#include "puzzle/solver/BlockLanes.h"

#include "puzzle/solver/StateValidation.h"

#include <algorithm>

namespace {

// These match the direction codes of BasicSolver, so moveCode and its movementFromState give the
// same code for the same slide.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kUp = 4;
constexpr int kDown = 8;
// The red block is out when it covers this cell.
constexpr int kGoalRow = 2;
constexpr int kGoalColumn = 5;

bool isHorizontal(char entity)
{
    return entity == 'X' || entity == '2' || entity == '3';
}

}  // namespace

bool BlockLanes::decode(std::string_view state, std::string& reason)
{
    count_ = 0;
    horizontalCount_ = 0;
    pairCount_ = 0;
    startKey_ = 0;
    // An empty mask with the value 1 makes isGoal false for every key until the goal is set at the
    // end.
    goalMask_ = 0;
    goalValue_ = 1;
    if (!isDecodableState(state, reason))
        return false;

    // Blocks in the order of their first cells, then horizontal ones before vertical ones.
    struct Found {
        Block block;
        int offset;
    };
    std::array<Found, kMaxBlocks> found{};
    int foundCount = 0;
    std::array<bool, kSide * kSide> covered{};
    for (int index = 0; index < kSide * kSide; ++index) {
        char entity = state[static_cast<size_t>(index)];
        // Cells are met in reading order, so an uncovered one is the first cell of a new block,
        // whose other cells are marked below.
        if (entity == '.' || covered[static_cast<size_t>(index)])
            continue;
        Block block;
        block.horizontal = isHorizontal(entity);
        block.red = entity == 'X';
        block.length = entity == '3' || entity == 'C' ? 3 : 2;
        int row = index / kSide;
        int column = index % kSide;
        block.lane = static_cast<uint8_t>(block.horizontal ? row : column);
        block.laneBit = static_cast<uint8_t>(block.lane * kLaneBits + 1);
        for (int along = 0; along <= kSide; ++along) {
            int cell = block.horizontal ? row * kSide + along : along * kSide + column;
            block.slotAt[static_cast<size_t>(along)] = static_cast<uint8_t>(cell * 4 + (block.horizontal ? 2 : 0));
        }
        int stride = block.horizontal ? 1 : kSide;
        for (int cell = 0; cell < block.length; ++cell)
            covered[static_cast<size_t>(index + cell * stride)] = true;
        found[static_cast<size_t>(foundCount++)] = {block, block.horizontal ? column : row};
    }
    // The order fixes each block's field in the key, and successors reads the first
    // horizontalCount_ blocks against the row board and the rest against the column board.
    std::stable_partition(found.begin(), found.begin() + foundCount, [](const Found& f) { return f.block.horizontal; });

    // The rightmost horizontal block of the red row: the only one that can reach the exit.
    int exitBlock = -1;
    std::array<std::array<Boards, kSide>, kMaxBlocks> boards{};
    for (int i = 0; i < foundCount; ++i) {
        const Block& block = found[static_cast<size_t>(i)].block;
        auto at = static_cast<size_t>(i);
        blocks_[at] = block;
        for (int offset = 0; offset + block.length <= kSide; ++offset) {
            uint64_t rowMajor = 0;
            Boards& onBoards = boards[at][static_cast<size_t>(offset)];
            for (int cell = offset; cell < offset + block.length; ++cell) {
                int r = block.horizontal ? block.lane : cell;
                int c = block.horizontal ? cell : block.lane;
                // The cell at row 2, column 5 is bit 17 here, bit 22 on the row board and bit 43
                // on the column board.
                rowMajor |= uint64_t{1} << (r * kSide + c);
                onBoards.rows |= uint64_t{1} << (r * kLaneBits + c + 1);
                onBoards.columns |= uint64_t{1} << (c * kLaneBits + r + 1);
            }
            cells_[at][static_cast<size_t>(offset)] = rowMajor;
        }
        Slides& slides = slides_[at];
        // With one free cell after the block the four changes are +1, -1, -2 and -3. Negative ones
        // wrap as unsigned numbers, so adding them to the key subtracts from field i.
        for (int after = 0; after < 5; ++after) {
            std::array<uint64_t, 4> changes;
            for (int k = 0; k < 4; ++k)
                changes[static_cast<size_t>(k)] = static_cast<uint64_t>(k < after ? k + 1 : after - k - 1) << 3 * i;
            slides.changes[static_cast<size_t>(after)] = {Pair{changes[0], changes[1]}, Pair{changes[2], changes[3]}};
        }
        slides.afterShift.fill(0);
        slides.beforeShift.fill(0);
        for (int offset = 0; offset + block.length <= kSide; ++offset) {
            // A block of length 2 in lane 2 at offset 1 has laneBit 17: shifting right by 20
            // brings column 3 to bit 0, and shifting left by 46 brings column 0 to bit 63.
            slides.afterShift[static_cast<size_t>(offset)] = static_cast<uint8_t>(block.laneBit + offset + block.length);
            slides.beforeShift[static_cast<size_t>(offset)] = static_cast<uint8_t>(64 - block.laneBit - offset);
        }
        startKey_ |= static_cast<uint64_t>(found[at].offset) << 3 * i;
        // Blocks of one row keep their left-to-right order, so the last match is the rightmost.
        if (block.horizontal && block.lane == kGoalRow)
            exitBlock = i;
        horizontalCount_ += block.horizontal;
    }
    count_ = foundCount;
    pairCount_ = (foundCount + 1) / 2;
    for (size_t j = 0; j < static_cast<size_t>(pairCount_); ++j) {
        for (size_t fields = 0; fields < 64; ++fields) {
            // No block starts at offset 5 or beyond, so those values share the empty entry 5. With
            // an odd count the last pair's second block is empty too.
            const Boards& first = boards[2 * j][std::min<size_t>(fields & 7, kSide - 1)];
            const Boards& second = boards[2 * j + 1][std::min<size_t>(fields >> 3, kSide - 1)];
            pairs_[j][fields] = {first.rows | second.rows, first.columns | second.columns};
        }
    }
    // The red block covers column 5 when its offset is 4. With another horizontal block to its
    // right it can never get there, and isGoal stays false.
    if (exitBlock >= 0 && blocks_[static_cast<size_t>(exitBlock)].red) {
        goalMask_ = uint64_t{7} << 3 * exitBlock;
        goalValue_ = static_cast<uint64_t>(kGoalColumn - 1) << 3 * exitBlock;
    }
    return true;
}

char BlockLanes::entityOf(int i) const
{
    const Block& block = blocks_[static_cast<size_t>(i)];
    if (block.red)
        return 'X';
    return block.horizontal ? (block.length == 3 ? '3' : '2') : (block.length == 3 ? 'C' : 'B');
}

std::string BlockLanes::stateOf(uint64_t key) const
{
    std::string state(kSide * kSide, '.');
    for (int i = 0; i < count_; ++i) {
        char entity = entityOf(i);
        // Each round clears the lowest set bit, and a bit's number is also its index in the state
        // string.
        for (uint64_t cells = cellsOf(i, key); cells != 0; cells &= cells - 1)
            state[static_cast<size_t>(std::countr_zero(cells))] = entity;
    }
    return state;
}

int32_t BlockLanes::moveCode(uint64_t child, uint64_t parent) const
{
    uint64_t differ = child ^ parent;
    if (differ == 0)
        return 0;
    // One slide changes a single 3-bit field: block 2 going from offset 1 to 3 differs in bit 7,
    // and 7 / 3 = 2.
    int i = std::countr_zero(differ) / 3;
    const Block& block = blocks_[static_cast<size_t>(i)];
    int from = static_cast<int>(parent >> 3 * i & 7);
    int to = static_cast<int>(child >> 3 * i & 7);
    int distance = to > from ? to - from : from - to;
    int direction = block.horizontal ? (to > from ? kRight : kLeft) : (to > from ? kDown : kUp);
    int row = block.horizontal ? block.lane : from;
    int column = block.horizontal ? from : block.lane;
    return (column & 15) << 12 | (row & 15) << 8 | (direction & 15) << 4 | (distance & 15);
}
