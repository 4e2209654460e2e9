/*
 * Converts a puzzle between board text, a list of blocks and a packed grid of cells, and checks a
 * list against the board rules. The block list is the middle form: text is decoded into it,
 * isLegalLayout judges it, and positionOf and blocksOf go to the grid and back. Decoding checks
 * only the form of the text, so blocks that come from text need isLegalLayout before positionOf.
 */
#include "tools/verify/BoardLayout.h"

#include "puzzle/rules/BoardString.h"

#include <algorithm>
#include <array>

namespace tools {

namespace {

int indexOf(int x, int y)
{
    return y * kBoardSize + x;
}

// The cells of a block all hold the same letter, so the letter has to carry axis and length. Red
// needs just one letter because a legal red block is horizontal and of length 2.
char entityOf(const PlacedBlock& block)
{
    if (block.red)
        return 'X';
    if (block.horizontal)
        return block.length == 3 ? '3' : '2';
    return block.length == 3 ? 'C' : 'B';
}

// Unpacks the bit fields: length in bits 0 and 1, red in bit 2, horizontal in bit 3, y in bits 4
// to 7 and x in bits 8 to 11. The entry "1,2,1,1,2" corresponds to 256 + 32 + 8 + 4 + 2 = 302. The
// fields can hold values off the board, such as x = 15.
PlacedBlock blockOfDescriptor(uint32_t descriptor)
{
    PlacedBlock block;
    block.length = static_cast<int>(descriptor & 3);
    block.red = (descriptor >> 2 & 1) != 0;
    block.horizontal = (descriptor >> 3 & 1) != 0;
    block.y = static_cast<int>(descriptor >> 4 & 15);
    block.x = static_cast<int>(descriptor >> 8 & 15);
    return block;
}

}  // namespace

// Legal blocks have distinct top-left cells, so their sorted order is unique.
void sortBlocks(BlockList& blocks)
{
    std::sort(blocks.begin(), blocks.end(),
        [](const PlacedBlock& a, const PlacedBlock& b) { return indexOf(a.x, a.y) < indexOf(b.x, b.y); });
}

std::string entryOf(const PlacedBlock& block)
{
    return std::to_string(block.x) + ',' + std::to_string(block.y) + ',' + (block.horizontal ? '1' : '0') + ','
        + (block.red ? '1' : '0') + ',' + std::to_string(block.length);
}

std::string boardStringOf(const BlockList& blocks)
{
    std::string text;
    for (const PlacedBlock& block : blocks)
        text += entryOf(block) + ' ';
    return text;
}

std::optional<BlockList> blocksOfBoardString(std::string_view text, std::string& reason)
{
    BlockList blocks;
    for (uint32_t descriptor : decodeBoardString(text))
        blocks.push_back(blockOfDescriptor(descriptor));
    // Writing the blocks back and comparing catches malformed text without a separate parser. A
    // length of 5, for example, cannot come back, because two bits hold at most 3.
    if (boardStringOf(blocks) != text) {
        reason = "the board string '" + std::string(text) + "' is not a list of \"x,y,horizontal,red,length \" entries";
        return std::nullopt;
    }
    return blocks;
}

bool isLegalLayout(const BlockList& blocks, std::string& reason)
{
    std::array<bool, kBoardSize * kBoardSize> taken {};
    int redBlocks = 0;
    for (const PlacedBlock& block : blocks) {
        std::string name = entryOf(block);
        if (block.length != 2 && block.length != 3) {
            reason = "block " + name + " has length " + std::to_string(block.length);
            return false;
        }
        int width = block.horizontal ? block.length : 1;
        int height = block.horizontal ? 1 : block.length;
        // This precedes the cell loop because `taken` is indexed unchecked. A horizontal block of
        // length 3 at x = 4 fails, since 4 + 3 is more than 6.
        if (block.x < 0 || block.y < 0 || block.x + width > kBoardSize || block.y + height > kBoardSize) {
            reason = "block " + name + " leaves the board";
            return false;
        }
        for (int cell = 0; cell < block.length; ++cell) {
            int index = block.horizontal ? indexOf(block.x + cell, block.y) : indexOf(block.x, block.y + cell);
            if (taken[static_cast<size_t>(index)]) {
                reason = "block " + name + " overlaps another block";
                return false;
            }
            taken[static_cast<size_t>(index)] = true;
        }
        if (block.red) {
            ++redBlocks;
            if (!block.horizontal || block.length != 2 || block.y != kRedRow) {
                reason = "the red block " + name + " is not a horizontal block of length 2 in row 2";
                return false;
            }
            // At x = 3 the red block still has one cell to go; at x = 4 it covers columns 4 and 5
            // and counts as out.
            if (block.x >= kExitColumn) {
                reason = "the red block " + name + " is already at the exit";
                return false;
            }
        } else if (block.horizontal && block.y == kRedRow) {
            // Blocks stay in their lane, so one to the right of the red block could never clear
            // its way. The rule refuses either side.
            reason = "block " + name + " is a second horizontal block in row 2";
            return false;
        }
    }
    // Known only after the loop; this catches a missing red block as well as extra ones.
    if (redBlocks != 1) {
        reason = "the puzzle has " + std::to_string(redBlocks) + " red blocks";
        return false;
    }
    return true;
}

PackedState positionOf(const BlockList& blocks)
{
    std::string state(kBoardSize * kBoardSize, '.');
    for (const PlacedBlock& block : blocks) {
        for (int cell = 0; cell < block.length; ++cell) {
            int index = block.horizontal ? indexOf(block.x + cell, block.y) : indexOf(block.x, block.y + cell);
            state[static_cast<size_t>(index)] = entityOf(block);
        }
    }
    return PackedState::fromString(state);
}

BlockList blocksOf(const PackedState& position)
{
    CellPlanes cells = position.planes();
    BlockList blocks;
    std::array<bool, kBoardSize * kBoardSize> covered {};
    // Cells are visited row by row, so the first uncovered cell of a block is its left or top end
    // and the list comes out sorted. Four cells "2222" from index 0 give blocks at 0 and 2. The
    // position must consist of whole blocks, because the cells marked as covered are not
    // bounds-checked.
    for (int index = 0; index < kBoardSize * kBoardSize; ++index) {
        char entity = CellPlanes::entityOf(cells.code(index));
        if (entity == '.' || covered[static_cast<size_t>(index)])
            continue;
        PlacedBlock block;
        block.x = index % kBoardSize;
        block.y = index / kBoardSize;
        block.red = entity == 'X';
        block.horizontal = entity == 'X' || entity == '2' || entity == '3';
        block.length = entity == '3' || entity == 'C' ? 3 : 2;
        // The next cell down is six indices on: a "C" block starting at index 1 covers 1, 7 and
        // 13.
        int step = block.horizontal ? 1 : kBoardSize;
        for (int cell = 0; cell < block.length; ++cell)
            covered[static_cast<size_t>(index + step * cell)] = true;
        blocks.push_back(block);
    }
    return blocks;
}

std::string stateStringOf(const PackedState& position)
{
    // The string needs its full size first, because unpack writes straight into its buffer.
    std::string state(kBoardSize * kBoardSize, '.');
    position.unpack(state.data());
    return state;
}

}  // namespace tools
