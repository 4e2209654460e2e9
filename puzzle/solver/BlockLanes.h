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

    // Splits a state string into blocks; false, no blocks and a one-line `reason` when it does not
    // decode into blocks.
    bool decode(std::string_view state, std::string& reason);

    uint64_t startKey() const { return startKey_; }
    bool isGoal(uint64_t key) const { return (key & goalMask_) == goalValue_; }
    std::string stateOf(uint64_t key) const;
    // The move code of the one slide that leads from `parent` to `child`.
    int32_t moveCode(uint64_t child, uint64_t parent) const;

    // The most positions one move away from any position, and the room `successors` needs for them.
    static constexpr int kMaxSuccessors = kMaxBlocks * 4;
    static constexpr int kSuccessorRoom = kMaxSuccessors + 4;

    // Writes every position one move away from `key` to `out` (room for kSuccessorRoom keys) and
    // returns their number, in the order of the string search: by the first empty cell of the run
    // a block slides into, and at one cell the block above sliding down, the block below sliding
    // up, the block on the left sliding right and the block on the right sliding left, each by
    // every distance from 1 to the length of the run. No branch depends on the position but the
    // loop over its slides, which keeps the processor's branch predictor out of the search's way.
    int successors(uint64_t key, uint64_t* out) const;

private:
    // Filing slots of `successors`: four per cell, and room for the entries past the board.
    static constexpr int kFilingSlots = 192;

    struct Block {
        bool horizontal;
        bool red;
        uint8_t lane;
        uint8_t length;
        // Where the block's lane starts in its board's bits.
        uint8_t laneShift;
        // The row-major cell of the lane's first cell, and the step from one cell of the lane to the next.
        uint8_t laneCell;
        uint8_t alongStride;
        // The filing rank of the block's slide toward the lane's end: 0 down, 2 right.
        uint8_t forwardRank;
    };

    int count_ = 0;
    std::array<Block, kMaxBlocks> blocks_{};
    // Cells a block covers at each offset, as bits of the row-major board (cell row * 6 + column)
    // and of the column-major one (column * 6 + row), in which vertical lanes read like rows.
    std::array<std::array<uint64_t, kSide>, kMaxBlocks> rowMajor_{};
    std::array<std::array<uint64_t, kSide>, kMaxBlocks> columnMajor_{};
    uint64_t startKey_ = 0;
    uint64_t goalMask_ = 0;
    uint64_t goalValue_ = 1;
};

[[gnu::always_inline]] inline int BlockLanes::successors(uint64_t key, uint64_t* out) const
{
    uint64_t rows = 0;
    uint64_t columns = 0;
    for (int i = 0; i < count_; ++i) {
        unsigned offset = static_cast<unsigned>(key >> 3 * i) & 7;
        rows |= rowMajor_[static_cast<size_t>(i)][offset];
        columns |= columnMajor_[static_cast<size_t>(i)][offset];
    }

    // Each slide is filed under the first cell of the run it moves into, times four, plus its rank
    // at that cell (0 down, 1 up, 2 right, 3 left), and proposed in filing order. A block that cannot
    // slide one way writes its entry anyway, under a cell that it or another block covers (or past the
    // board), where no slide is ever filed, and leaves the filing bit clear.
    uint64_t filed[3] = {0, 0, 0};
    auto file = [&](unsigned slot, bool can) { filed[slot >> 6] |= uint64_t{can} << (slot & 63); };
    uint8_t slider[kFilingSlots];
    uint8_t reach[kFilingSlots];
    for (int i = 0; i < count_; ++i) {
        const Block& block = blocks_[static_cast<size_t>(i)];
        unsigned offset = static_cast<unsigned>(key >> 3 * i) & 7;
        unsigned lane = static_cast<unsigned>((block.horizontal ? rows : columns) >> block.laneShift) & 63;
        unsigned end = offset + block.length;
        unsigned before = offset - static_cast<unsigned>(std::bit_width(lane & ((1u << offset) - 1)));
        unsigned after = static_cast<unsigned>(std::countr_zero((lane >> end) | (1u << (kSide - end))));

        unsigned forward = (block.laneCell + end * block.alongStride) * 4 + block.forwardRank;
        file(forward, after != 0);
        slider[forward] = static_cast<uint8_t>(i);
        reach[forward] = static_cast<uint8_t>(after);

        unsigned backward = (block.laneCell + (offset - before) * block.alongStride) * 4 + block.forwardRank + 1;
        file(backward, before != 0);
        slider[backward] = static_cast<uint8_t>(i);
        reach[backward] = static_cast<uint8_t>(before);
    }

    uint64_t* next = out;
    for (unsigned word = 0; word < 3; ++word) {
        for (uint64_t bits = filed[word]; bits != 0; bits &= bits - 1) {
            unsigned slot = word * 64 + static_cast<unsigned>(std::countr_zero(bits));
            // Slides toward the lane's end have even ranks and add to the block's offset.
            uint64_t backward = slot & 1;
            uint64_t step = ((uint64_t{1} << 3 * slider[slot]) ^ (0 - backward)) + backward;
            next[0] = key + step;
            next[1] = key + 2 * step;
            next[2] = key + 3 * step;
            next[3] = key + 4 * step;
            next += reach[slot];
        }
    }
    return static_cast<int>(next - out);
}
