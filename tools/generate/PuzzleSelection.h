#pragma once

#include "tools/generate/LayoutSearch.h"
#include "tools/verify/PuzzleSetRules.h"

#include <array>
#include <vector>

namespace tools {

// The puzzles chosen for the packs, each pack in playing order: by minimum moves, then by blocks.
struct Selection {
    std::array<std::vector<Candidate>, kPackCount> packs;
    // Every pack holds its count and the expert pack reaches the set's goals.
    bool complete = false;
    // The expert pack's peak and its count of puzzles from kExpertHighMoves reach the rules' goals.
    bool reachesExpertGoals = false;
    // Per pack, how many puzzles it lacks.
    std::array<int, kPackCount> missing {};
    // How much of the set is chosen, of how much, for progress reports.
    int filled = 0;
    int wanted = 0;
};

// Chooses puzzles from the candidates so that no two are near-copies (PuzzleLook), offering
// the harder candidates first and equally hard ones in their order. Each pack is planned as a spread over its move
// counts: pack 0 rises gently to 20 moves, packs 1 and 2 lean toward their easier end, and the expert pack takes its
// hardest half from kExpertHighMoves up, hardest first, and the rest evenly below. A move count without enough
// candidates is made up from the move counts of its pack at most `borrowDistance` away. Pack 0 prefers puzzles with
// fewer blocks.
Selection selectPuzzles(const std::vector<Candidate>& candidates, const PuzzleSetRules& rules, int borrowDistance);

}  // namespace tools
