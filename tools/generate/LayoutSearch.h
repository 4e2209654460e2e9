#pragma once

#include "tools/verify/BoardLayout.h"
#include "tools/verify/PuzzleLook.h"

#include <cstdint>
#include <vector>

namespace tools {

// A puzzle found by the search: its blocks (sorted, each one needed) and its minimum moves.
struct Candidate {
    BlockList blocks;
    int moves = 0;
    PuzzleLook look;
};

// One run of the search: walks that each anneal a fresh random layout, scored by the moves of the
// hardest position of its reachable set. Without a ceiling a walk climbs as high as it can; with
// a band of ceilings, each walk picks one from the band, climbs to it and roams there, since
// layouts are scored down by as much as they overshoot.
//
// The run keeps the hardest positions (without their idle blocks) of the reachable sets it meets
// that need keptFrom moves or more, passing over a position when it already keeps a near-copy
// that needs as many moves or more, or enough of its move count.
struct SearchRun {
    uint64_t seed = 0;
    // Layouts examined.
    int steps = 0;
    int keptFrom = 2;
    // The band of ceilings; highestCeiling 0 is no ceiling.
    int lowestCeiling = 0;
    int highestCeiling = 0;
    // The most blocks besides the red one, 0 for no limit: small limits give small puzzles.
    int blockLimit = 0;
    // The layouts one walk examines at most, 0 for no limit.
    int walkSteps = 0;
};

std::vector<Candidate> runSearch(const SearchRun& run);

}  // namespace tools
