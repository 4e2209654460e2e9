#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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
        return cells_[static_cast<size_t>(block)][key >> 3 * block & 7];
    }
    // The move code of the one slide that leads from `parent` to `child`.
    int32_t moveCode(uint64_t child, uint64_t parent) const;
    // The block whose offset differs between a position and one a slide away.
    static uint8_t movedBlock(uint64_t child, uint64_t parent)
    {
        return static_cast<uint8_t>(std::countr_zero(child ^ parent) / 3);
    }

    // The positions one move away from a position, as `successors` writes them, with the boards
    // rank() reads.
    struct Successors {
        // A block slides at most four ways in all, and the last block writes four keys past its own.
        static constexpr int kRoom = kMaxBlocks * 4 + 4;
        uint64_t keys[kRoom];
        // The position's boards along rows and along columns.
        uint64_t rows;
        uint64_t columns;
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
        uint64_t board = block.horizontal ? out.rows : out.columns;
        unsigned slot = to > from ? block.slotAt[from + block.length]
                                  : block.slotAt[from - freeBefore(board, block.laneBit + from)] + 1u;
        unsigned distance = to > from ? to - from : from - to;
        return slot * 4 + distance - 1;
    }

private:
    // A board holds a lane (a row, or a column) in each of its low six bytes: its cells at bits 1
    // to 6 and a wall at bits 0 and 7, so a run of free cells along a lane ends at a set bit on
    // either side. The two high bytes are all wall.
    static constexpr uint64_t kWalls = 0xFFFF818181818181ull;
    static constexpr unsigned kLaneBits = 8;

    // The free cells of `board` just below bit `at`, a cell's bit; the wall below keeps the shifted
    // board nonzero.
    static unsigned freeBefore(uint64_t board, unsigned at)
    {
        return static_cast<unsigned>(__builtin_clzll(board << (64 - at)));
    }

    struct Block {
        bool horizontal;
        bool red;
        uint8_t lane;
        uint8_t length;
        // The bit of the block's board (rows for a horizontal block, columns for a vertical one)
        // that holds the first cell of its lane.
        uint8_t laneBit;
        // The ranking slot of each cell of the lane, and one past its end, for a slide into a run
        // that starts there, toward the lane's end (four slots a cell, this one 0 for down or 2 for
        // right); a slide toward the lane's start ranks one slot later (1 up, 3 left).
        std::array<uint8_t, kSide + 1> slotAt;
    };

    // Two keys at once.
    using Pair = uint64_t __attribute__((vector_size(16)));
    // What successors() reads of block i: by the number of free cells after it, what its four keys
    // add to the key (slides toward the lane's end by 1, 2... first, then toward its start); by
    // offset, the shifts of its board that bring the cell after the block to bit 0 and the cell
    // before it to bit 63. Offsets the block never takes shift by 0, which reads a wall both ways.
    struct Slides {
        std::array<std::array<Pair, 2>, 5> changes;
        std::array<uint8_t, 8> afterShift;
        std::array<uint8_t, 8> beforeShift;
    };
    std::array<Slides, kMaxBlocks> slides_{};

    // Horizontal blocks first, then vertical ones: block i's offset is field i of a key.
    int count_ = 0;
    int horizontalCount_ = 0;
    std::array<Block, kMaxBlocks> blocks_{};
    // Cells covered, on the boards along rows and along columns.
    struct Boards {
        uint64_t rows;
        uint64_t columns;
    };
    // The cells blocks 2j and 2j + 1 cover, by the six bits of their two offsets in a key.
    static constexpr int kPairs = kMaxBlocks / 2;
    std::array<std::array<Boards, 64>, kPairs> pairs_{};
    int pairCount_ = 0;
    // The cells block i covers at each offset, as bits of the row-major board (row * 6 + column).
    std::array<std::array<uint64_t, kSide>, kMaxBlocks> cells_{};
    uint64_t startKey_ = 0;
    uint64_t goalMask_ = 0;
    uint64_t goalValue_ = 1;
};

[[gnu::always_inline]] inline int BlockLanes::successors(uint64_t key, uint8_t skip, Successors& out) const
{
    uint64_t rows = kWalls;
    uint64_t columns = kWalls;
    for (int j = 0; j < pairCount_; ++j) {
        const Boards& cells = pairs_[static_cast<size_t>(j)][key >> 6 * j & 63];
        rows |= cells.rows;
        columns |= cells.columns;
    }
    out.rows = rows;
    out.columns = columns;

    // A block has at most four free cells around it, so it writes four keys: its slides toward the
    // lane's end, then those toward its start, and as many count as it has free cells. The block
    // `skip` reads as standing at offset 7, where it has none.
    uint64_t* next = out.keys;
    uint64_t fields = key | uint64_t{7} << 3 * skip;
    Pair keys = {key, key};
    auto slides = [&](const Slides& block, uint64_t board) {
        unsigned offset = static_cast<unsigned>(fields) & 7;
        fields >>= 3;
        unsigned after = static_cast<unsigned>(__builtin_ctzll(board >> block.afterShift[offset]));
        unsigned before = static_cast<unsigned>(__builtin_clzll(board << block.beforeShift[offset]));
        const std::array<Pair, 2>& changes = block.changes[after];
        // The keys array is aligned to 8 bytes only: copied, the pairs are stored unaligned.
        const Pair first = keys + changes[0];
        const Pair second = keys + changes[1];
        std::memcpy(next, &first, sizeof first);
        std::memcpy(next + 2, &second, sizeof second);
        next += after + before;
    };
    const Slides* block = slides_.data();
    for (const Slides* end = block + horizontalCount_; block != end; ++block)
        slides(*block, rows);
    for (const Slides* end = slides_.data() + count_; block != end; ++block)
        slides(*block, columns);
    return static_cast<int>(next - out.keys);
}
