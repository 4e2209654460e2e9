#pragma once

#include "tools/generate/PuzzleSelection.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tools {

// Searches for a puzzle set in rounds of runs until the selection is complete: each round's runs
// are planned from the selection of the rounds before, worked on `jobs` threads, and their
// candidates appended in run order, so the result depends on the seed and the rules only.
// `progress` is called on the calling thread with the fraction done and a status line.
struct PuzzleSetSearch {
    uint64_t seed = 0;
    PuzzleSetRules rules;
    int jobs = 1;
    std::function<void(double fraction, const std::string& status)> progress;
};

// False, with the reason, when the packs cannot be filled or the expert goals are not reached.
bool searchPuzzleSet(const PuzzleSetSearch& search, Selection& selection, std::string& error);

}  // namespace tools
