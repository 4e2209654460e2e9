#pragma once

#include "tools/verify/PuzzleSetRules.h"

#include <array>
#include <string>
#include <vector>

namespace tools {

struct SubPackRange {
    std::string name;
    int start = 0;
    // Inclusive.
    int end = 0;
};
using SubPackPlan = std::array<std::vector<SubPackRange>, kPackCount>;

// The sub-packs of packs of these sizes. At the shipped sizes: pack 0 "Free" 0-99, "Original"
// 100-299, "Expansion 1" 300-399 and "Expansion 2" 400-499; pack 1 "Original" 0-199 and
// "Expansion 1" 200-299; pack 2 one "Original" and pack 3 one "Bonus" sub-pack. Other sizes
// keep the proportions and drop sub-packs that would be empty.
SubPackPlan planSubPacks(const std::array<int, kPackCount>& counts);

}  // namespace tools
