#pragma once

#include "tools/verify/PackedState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One block of a puzzle: its top-left cell, its axis, whether it is the red block and its length.
struct PlacedBlock {
    int x = 0;
    int y = 0;
    bool horizontal = false;
    bool red = false;
    int length = 2;

    bool operator==(const PlacedBlock&) const = default;
};

using BlockList = std::vector<PlacedBlock>;

// The puzzle rules of the board: 6 by 6 cells, the red block in row 2 leaves through the right edge.
inline constexpr int kBoardSize = 6;
inline constexpr int kRedRow = 2;
// The red block is out once its left end reaches this column.
inline constexpr int kExitColumn = 4;

// The blocks in the order the board string lists them: by top-left cell, row by row.
void sortBlocks(BlockList& blocks);

// The board string of the blocks in their order: "x,y,horizontal,red,length " per block.
std::string boardStringOf(const BlockList& blocks);
// One block's entry without its closing space, to name the block in messages.
std::string entryOf(const PlacedBlock& block);
// The blocks of a board string written exactly as boardStringOf writes it; nullopt (with the
// reason) for any other text, including numbers that do not fit their fields.
std::optional<BlockList> blocksOfBoardString(std::string_view text, std::string& reason);

// Whether the blocks form a position the game can show: blocks of length 2 or 3 inside the board
// without overlaps, exactly one red block, horizontal, of length 2, in the red row and short of
// the exit, and no other horizontal block in the red row. Solvability is not judged here.
bool isLegalLayout(const BlockList& blocks, std::string& reason);

// The position of legal blocks; the blocks of a position, sorted. Blocks of one kind that touch
// along their axis are split into whole blocks from the top or left, as the solver reads them.
PackedState positionOf(const BlockList& blocks);
BlockList blocksOf(const PackedState& position);
// The solver's 36-character state string.
std::string stateStringOf(const PackedState& position);

}  // namespace tools
