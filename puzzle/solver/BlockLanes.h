#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

// The blocks of one start position, each held to its lane: a horizontal block stays in its row and
// a vertical one in its column, and blocks in one lane never pass each other. So every position
// reachable from the start is the start's blocks at other offsets along their lanes, written as one
// 64-bit key with 3 bits per block (at most 18 blocks fit on the board). The key maps one to one to
// the position's state string.
class BlockLanes {
public:
    static constexpr int kMaxBlocks = 18;
    static constexpr int kSide = 6;
    // The block of no position: what `successors` skips when it should skip none.
    static constexpr uint8_t kNoBlock = kMaxBlocks;

    // Splits a state string into blocks; false, no blocks and a one-line `reason` when it does not
    // decode into blocks.
    bool decode(std::string_view state, std::string& reason);

    uint64_t startKey() const { return startKey_; }
    bool isGoal(uint64_t key) const { return (key & goalMask_) == goalValue_; }
    std::string stateOf(uint64_t key) const;
    int blockCount() const { return count_; }
    // The state character of block i: "X", "2", "3", "B" or "C".
    char entityOf(int block) const;
    // The cells block i covers in a position, as bits of the row-major board (cell row * 6 + column).
    uint64_t cellsOf(int block, uint64_t key) const
    {
        return cells_[static_cast<size_t>(block)][key >> 3 * block & 7].rowMajor;
    }
    // The move code of the one slide that leads from `parent` to `child`.
    int32_t moveCode(uint64_t child, uint64_t parent) const;
    // The block whose offset differs between a position and one a slide away.
    static uint8_t movedBlock(uint64_t child, uint64_t parent)
    {
        return static_cast<uint8_t>(std::countr_zero(child ^ parent) / 3);
    }

    // The positions one move away from a position, as `successors` writes them, with what ranks them.
    struct Successors {
        // A block slides at most four ways in all, and the last block writes four keys past its own.
        static constexpr int kRoom = kMaxBlocks * 4 + 4;
        uint64_t keys[kRoom];
        // Per block, its free cells before and after it as runTable() gives them.
        uint8_t runs[kMaxBlocks];
    };

    // Writes the positions one move away from `key`, but those that slide block `skip`, to `out` and
    // returns their number, block by block. No branch depends on the position.
    int successors(uint64_t key, uint8_t skip, Successors& out) const;

    // Where `child`, one slide away from `parent`, stands among the positions one move away from
    // `parent` in the order a search proposes them: by the first empty cell of the run the block
    // slides into, and at one cell the block above sliding down, the block below sliding up, the
    // block on the left sliding right and the block on the right sliding left, each by every
    // distance from 1 to the length of the run. `out` is what successors(parent) wrote.
    unsigned rank(uint64_t child, uint64_t parent, const Successors& out) const
    {
        uint8_t i = movedBlock(child, parent);
        const Block& block = blocks_[i];
        unsigned from = static_cast<unsigned>(parent >> 3 * i) & 7;
        unsigned to = static_cast<unsigned>(child >> 3 * i) & 7;
        unsigned slot = to > from ? block.slotAt[from + block.length] : block.slotAt[from - (out.runs[i] & 15)] + 1u;
        unsigned distance = to > from ? to - from : from - to;
        return slot * 4 + distance - 1;
    }

private:
    struct Block {
        bool horizontal;
        bool red;
        uint8_t lane;
        uint8_t length;
        // Where the block's lane starts in its board's bits.
        uint8_t laneShift;
        // Where the block's free runs are in runTable(): its length's rows.
        uint16_t runRow;
        // The ranking slot of each cell of the lane, and one past its end, for a slide into a run
        // that starts there, toward the lane's end (four slots a cell, this one 0 for down or 2 for
        // right); a slide toward the lane's start ranks one slot later (1 up, 3 left).
        std::array<uint8_t, kSide + 1> slotAt;
    };

    // The free cells before and after a block, by its offset, its length and its lane's cells:
    // entry (offset * 2 + length - 2) * 64 + lane holds the free cells before in the low four bits
    // and after in the high four.
    static const std::array<uint8_t, kSide * 2 * 64>& runTable();

    // Horizontal blocks first, then vertical ones: block i's offset is field i of a key.
    int count_ = 0;
    int horizontalCount_ = 0;
    std::array<Block, kMaxBlocks> blocks_{};
    // Cells a block covers at each offset, as bits of the row-major board (cell row * 6 + column)
    // and of the column-major one (column * 6 + row), in which vertical lanes read like rows.
    struct Cells {
        uint64_t rowMajor;
        uint64_t columnMajor;
    };
    std::array<std::array<Cells, kSide>, kMaxBlocks> cells_{};
    uint64_t startKey_ = 0;
    uint64_t goalMask_ = 0;
    uint64_t goalValue_ = 1;
};

[[gnu::always_inline]] inline int BlockLanes::successors(uint64_t key, uint8_t skip, Successors& out) const
{
    uint64_t rows = 0;
    uint64_t columns = 0;
    for (int i = 0; i < count_; ++i) {
        unsigned offset = static_cast<unsigned>(key >> 3 * i) & 7;
        const Cells& cells = cells_[static_cast<size_t>(i)][offset];
        rows |= cells.rowMajor;
        columns |= cells.columnMajor;
    }

    // Every block writes four slides each way and keeps as many as its runs allow.
    const std::array<uint8_t, kSide * 2 * 64>& runs = runTable();
    uint64_t* next = out.keys;
    auto slides = [&](int i, uint64_t board) {
        const Block& block = blocks_[static_cast<size_t>(i)];
        unsigned offset = static_cast<unsigned>(key >> 3 * i) & 7;
        unsigned lane = static_cast<unsigned>(board >> block.laneShift) & 63;
        unsigned run = runs[offset * 128 + block.runRow + lane] & (0u - unsigned{i != skip});
        unsigned before = run & 15;
        unsigned after = run >> 4;
        out.runs[i] = static_cast<uint8_t>(run);
        uint64_t step = uint64_t{1} << 3 * i;
        next[0] = key + step;
        next[1] = key + 2 * step;
        next[2] = key + 3 * step;
        next[3] = key + 4 * step;
        next += after;
        next[0] = key - step;
        next[1] = key - 2 * step;
        next[2] = key - 3 * step;
        next[3] = key - 4 * step;
        next += before;
    };
    for (int i = 0; i < horizontalCount_; ++i)
        slides(i, rows);
    for (int i = horizontalCount_; i < count_; ++i)
        slides(i, columns);
    return static_cast<int>(next - out.keys);
}
