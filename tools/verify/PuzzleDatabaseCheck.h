#pragma once

#include "tools/verify/PuzzleSetRules.h"
#include "tools/verify/VerifyReport.h"

#include <array>
#include <string>
#include <vector>

namespace tools {

struct StoredPuzzle {
    int pack = 0;
    int number = 0;
    int minmove = 0;
    std::string board;
};
using StoredPacks = std::array<std::vector<StoredPuzzle>, kPackCount>;

// Reads puzzles.db and checks its layout: the packs table names the four packs with their
// counts, each pack's puzzles are numbered from 0 without gaps, minmove is an integer and board
// a text, and the game's lookup by pack and puzzle is served by an index. Returns each pack's
// puzzles in number order.
StoredPacks readPuzzleDatabase(const std::string& path, const PuzzleSetRules& rules, VerifyReport& report);

}  // namespace tools
