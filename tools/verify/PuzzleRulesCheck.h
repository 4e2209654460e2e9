#pragma once

#include "tools/verify/PuzzleDatabaseCheck.h"
#include "tools/verify/PuzzleSetRules.h"
#include "tools/verify/VerifyReport.h"

namespace tools {

// Re-solves every stored puzzle with the game's solver and checks the rules of the puzzles and
// of the packs: each board is a legal, solvable position whose minimum is its minmove and lies in
// its pack's band, and from which no block but the red one can be taken without lowering the
// minimum; each pack is in non-decreasing order of minmove, pack 0 opens gently and the expert
// pack reaches the rules' goals; no puzzle can be reached from another one and no two are
// near-copies (PuzzleLook).
void checkPuzzleRules(const StoredPacks& packs, const PuzzleSetRules& rules, VerifyReport& report);

}  // namespace tools
