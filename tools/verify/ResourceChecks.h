#pragma once

#include "tools/verify/PuzzleDatabaseCheck.h"
#include "tools/verify/PuzzleSetRules.h"
#include "tools/verify/VerifyReport.h"

#include <string>

namespace tools {

// minmoves000.dat to minmoves003.dat in `directory`: one byte per puzzle of the pack, each equal
// to the puzzle's minmove.
void checkMinimumMoveTables(
    const StoredPacks& packs, const PuzzleSetRules& rules, const std::string& directory, VerifyReport& report);

// subpacks.plist in `directory`, read as the game reads it: an array of one array per pack, each
// of dictionaries with exactly a "name" the game has a text for and decimal "start" and "end";
// the ranges of a pack follow one another from puzzle 0 to its last puzzle, and at least one pack
// has several sub-packs and at least one has exactly one.
void checkSubPacks(const PuzzleSetRules& rules, const std::string& directory, VerifyReport& report);

}  // namespace tools
