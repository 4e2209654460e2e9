/*
 * Cuts each pack into consecutive ranges by fixed proportions. Each range starts where the one
 * before it ended, so together they cover the pack without gaps or overlaps.
 */
#include "tools/generate/SubPackPlan.h"

namespace tools {

namespace {

// A sub-pack's part of its pack, in parts of the pack's whole.
struct Share {
    const char* name;
    int parts;
};

const std::array<std::vector<Share>, kPackCount> kShares = {{
    {{"Free", 1}, {"Original", 2}, {"Expansion 1", 1}, {"Expansion 2", 1}},
    {{"Original", 2}, {"Expansion 1", 1}},
    {{"Original", 1}},
    {{"Bonus", 1}},
}};

}  // namespace

SubPackPlan planSubPacks(const std::array<int, kPackCount>& counts)
{
    SubPackPlan plan;
    for (size_t pack = 0; pack < kShares.size(); ++pack) {
        int count = counts[pack];
        int whole = 0;
        for (const Share& share : kShares[pack])
            whole += share.parts;
        int partsBefore = 0;
        for (const Share& share : kShares[pack]) {
            // Bounds come from running totals, so rounding never loses a puzzle: 7 puzzles in
            // parts 1, 2, 1, 1 give 0-0, 1-3, 4-4 and 5-6.
            int start = count * partsBefore / whole;
            partsBefore += share.parts;
            int end = count * partsBefore / whole;
            if (end > start)
                plan[pack].push_back({share.name, start, end - 1});
        }
    }
    return plan;
}

}  // namespace tools
