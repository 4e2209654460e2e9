#pragma once

#include "tools/verify/PuzzleSetRules.h"
#include "tools/verify/VerifyReport.h"

#include <string>

namespace tools {

// Checks the files of a puzzle set in `directory` (puzzles.db, minmoves000.dat to
// minmoves003.dat, subpacks.plist, users.db) against every rule and against one another, and
// describes the set: the number of puzzles of each move count in each pack and the hardest puzzle.
VerifyReport verifyPuzzleSet(const std::string& directory, const PuzzleSetRules& rules);

}  // namespace tools
