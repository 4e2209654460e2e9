/*
 * Finds the pack for a move count by trying the packs' lower bounds from the hardest down, and
 * matches sub-pack names exactly.
 */
#include "tools/verify/PuzzleSetRules.h"

namespace tools {

int packForMoves(int moves)
{
    for (int pack = kPackCount - 1; pack > 0; --pack) {
        if (moves >= kFewestMovesOfPack[static_cast<size_t>(pack)])
            return pack;
    }
    return 0;
}

bool isKnownSubPackName(std::string_view name)
{
    for (const SubPackName& known : kSubPackNames) {
        if (known.name == name)
            return true;
    }
    return false;
}

}  // namespace tools
