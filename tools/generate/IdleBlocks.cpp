#include "tools/generate/IdleBlocks.h"

namespace tools {

BlockList withoutIdleBlocks(BlockList blocks, int moves, MoveCounter& counter)
{
    // One pass is enough: a block that is needed stays needed when another one goes, since a
    // puzzle with fewer blocks never needs more moves.
    for (size_t index = 0; index < blocks.size();) {
        BlockList without = blocks;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(index));
        if (!blocks[index].red && counter.movesToSolve(positionOf(without)) == moves)
            blocks = std::move(without);
        else
            ++index;
    }
    return blocks;
}

}  // namespace tools
