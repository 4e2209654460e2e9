#include "puzzle/solver/BlockLanes.h"

#include "puzzle/solver/StateValidation.h"

namespace {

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
    startKey_ = 0;
    goalMask_ = 0;
    goalValue_ = 1;
    if (!isDecodableState(state, reason))
        return false;

    std::array<bool, kSide * kSide> covered{};
    // The rightmost horizontal block of the red row: the only one that can reach the exit.
    int exitBlock = -1;
    bool exitBlockIsRed = false;
    for (int index = 0; index < kSide * kSide; ++index) {
        char entity = state[static_cast<size_t>(index)];
        if (entity == '.' || covered[static_cast<size_t>(index)])
            continue;
        Block block;
        block.horizontal = isHorizontal(entity);
        block.red = entity == 'X';
        block.length = entity == '3' || entity == 'C' ? 3 : 2;
        int row = index / kSide;
        int column = index % kSide;
        block.lane = static_cast<uint8_t>(block.horizontal ? row : column);
        block.laneShift = static_cast<uint8_t>(block.lane * kSide);
        block.laneCell = static_cast<uint8_t>(block.horizontal ? row * kSide : column);
        block.alongStride = static_cast<uint8_t>(block.horizontal ? 1 : kSide);
        block.forwardRank = block.horizontal ? 2 : 0;
        int offset = block.horizontal ? column : row;
        int stride = block.horizontal ? 1 : kSide;
        for (int cell = 0; cell < block.length; ++cell)
            covered[static_cast<size_t>(index + cell * stride)] = true;

        auto i = static_cast<size_t>(count_);
        blocks_[i] = block;
        for (int at = 0; at + block.length <= kSide; ++at) {
            uint64_t rowMajor = 0;
            uint64_t columnMajor = 0;
            for (int cell = at; cell < at + block.length; ++cell) {
                int r = block.horizontal ? row : cell;
                int c = block.horizontal ? cell : column;
                rowMajor |= uint64_t{1} << (r * kSide + c);
                columnMajor |= uint64_t{1} << (c * kSide + r);
            }
            rowMajor_[i][static_cast<size_t>(at)] = rowMajor;
            columnMajor_[i][static_cast<size_t>(at)] = columnMajor;
        }
        startKey_ |= static_cast<uint64_t>(offset) << 3 * count_;
        if (block.horizontal && row == kGoalRow) {
            exitBlock = count_;
            exitBlockIsRed = entity == 'X';
        }
        ++count_;
    }
    if (exitBlockIsRed) {
        goalMask_ = uint64_t{7} << 3 * exitBlock;
        goalValue_ = static_cast<uint64_t>(kGoalColumn - 1) << 3 * exitBlock;
    }
    return true;
}

std::string BlockLanes::stateOf(uint64_t key) const
{
    std::string state(kSide * kSide, '.');
    for (int i = 0; i < count_; ++i) {
        const Block& block = blocks_[static_cast<size_t>(i)];
        char entity = block.horizontal ? (block.length == 3 ? '3' : '2') : (block.length == 3 ? 'C' : 'B');
        uint64_t cells = rowMajor_[static_cast<size_t>(i)][key >> 3 * i & 7];
        for (; cells != 0; cells &= cells - 1)
            state[static_cast<size_t>(std::countr_zero(cells))] = block.red ? 'X' : entity;
    }
    return state;
}

int32_t BlockLanes::moveCode(uint64_t child, uint64_t parent) const
{
    uint64_t differ = child ^ parent;
    if (differ == 0)
        return 0;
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
