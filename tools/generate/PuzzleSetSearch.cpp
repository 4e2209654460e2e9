#include "tools/generate/PuzzleSetSearch.h"

#include "tools/generate/ParallelRuns.h"
#include "tools/generate/Random.h"

#include <algorithm>
#include <numeric>

namespace tools {

namespace {

constexpr int kMostRunsPerRound = 16;
constexpr int kMostRounds = 60;

// What a run is for, and what it takes.
struct Aim {
    SearchRun run;
    // About how many puzzles such a run adds to its pack, to plan the runs a shortfall needs.
    int yield;
};
// Hard puzzles for the expert pack, climbing without a ceiling: in the first rounds, and after
// them while the expert pack does not reach its goals; not at all for a set without such goals.
constexpr Aim kHardAim = {{.steps = 6000, .keptFrom = 15}, 0};
constexpr int kHardRuns = 6;
constexpr int kHardRounds = 3;
// Short walks under ceilings in the bands of the packs, pack 0 mostly with a block limit for
// small puzzles.
constexpr Aim kExpertAim
    = {{.steps = 3000, .keptFrom = 15, .lowestCeiling = 31, .highestCeiling = 39, .walkSteps = 300}, 3};
constexpr Aim kAdvancedAim
    = {{.steps = 3000, .keptFrom = 9, .lowestCeiling = 26, .highestCeiling = 30, .walkSteps = 80}, 6};
constexpr Aim kIntermediateAim
    = {{.steps = 3000, .keptFrom = 9, .lowestCeiling = 21, .highestCeiling = 25, .walkSteps = 80}, 15};
constexpr Aim kBeginnerAim
    = {{.steps = 1500, .keptFrom = 2, .lowestCeiling = 9, .highestCeiling = 16, .walkSteps = 80}, 25};
constexpr int kLargestBlockLimit = 8;
// Runs a round gives a pack that is short of puzzles at least, however few it lacks.
constexpr int kFewestRunsForAShortPack = 3;
// A set of fewer puzzles than the shipped one takes shorter runs, down to this share.
constexpr double kLeastEffort = 0.03;
constexpr int kShippedSetSize = 1000;
// Move counts borrow from farther move counts as the rounds go by.
constexpr int kFirstBorrowDistance = 2;
constexpr int kRoundsPerBorrowStep = 5;

int runsFor(int missing, int yield)
{
    return missing <= 0 ? 0 : std::max(kFewestRunsForAShortPack, (missing + yield - 1) / yield);
}

int borrowDistance(int round)
{
    return kFirstBorrowDistance + round / kRoundsPerBorrowStep;
}

// The runs of a round: the hard runs when they are due, and for each pack short of puzzles as
// many runs as its shortfall needs, scaled down together when they are more than the rest of the
// round takes. A set smaller than the shipped one takes shorter runs.
std::vector<SearchRun> planRound(int round, const PuzzleSetSearch& search, const Selection& selection)
{
    bool hasGoals = search.rules.expertPeak > 0 || search.rules.expertHighCount > 0;
    int hardRuns = hasGoals && (round < kHardRounds || !selection.reachesExpertGoals) ? kHardRuns : 0;
    int setSize = std::accumulate(search.rules.counts.begin(), search.rules.counts.end(), 0);
    double effort = std::clamp(static_cast<double>(setSize) / kShippedSetSize, kLeastEffort, 1.0);
    std::vector<std::pair<const Aim*, int>> wanted = {
        {&kExpertAim, runsFor(selection.missing[3], kExpertAim.yield)},
        {&kAdvancedAim, runsFor(selection.missing[2], kAdvancedAim.yield)},
        {&kIntermediateAim, runsFor(selection.missing[1], kIntermediateAim.yield)},
        {&kBeginnerAim, runsFor(selection.missing[0], kBeginnerAim.yield)},
    };
    int total = 0;
    for (const auto& [aim, runs] : wanted)
        total += runs;
    int room = kMostRunsPerRound - hardRuns;
    std::vector<SearchRun> plan;
    auto add = [&](const Aim& aim) {
        uint64_t index = static_cast<uint64_t>(round) * kMostRunsPerRound + plan.size();
        SearchRun run = aim.run;
        run.seed = Random::streamSeed(search.seed, index);
        run.steps = std::max(1, static_cast<int>(run.steps * effort));
        if (&aim == &kBeginnerAim && index % 2 == 1) {
            // Every other beginner run limits its blocks, from one block to the largest limit, and
            // aims at the easiest puzzles.
            run.blockLimit = 1 + static_cast<int>(index / 2 % kLargestBlockLimit);
            run.lowestCeiling = 2;
            run.highestCeiling = kFewestMovesOfPack[1] - 1;
        }
        plan.push_back(run);
    };
    for (int run = 0; run < hardRuns; ++run)
        add(kHardAim);
    for (const auto& [aim, runs] : wanted) {
        int scaled = total > room ? std::max(runs > 0 ? 1 : 0, runs * room / total) : runs;
        for (int run = 0; run < scaled; ++run)
            add(*aim);
    }
    if (plan.empty())
        add(kHardAim);
    return plan;
}

std::string describe(const Selection& selection)
{
    int peak = 0;
    int high = 0;
    for (const Candidate& puzzle : selection.packs[3]) {
        peak = std::max(peak, puzzle.moves);
        high += puzzle.moves >= kExpertHighMoves ? 1 : 0;
    }
    return std::to_string(selection.filled) + "/" + std::to_string(selection.wanted) + " puzzles, expert up to "
        + std::to_string(peak) + " moves, " + std::to_string(high) + " from " + std::to_string(kExpertHighMoves);
}

double fractionDone(const Selection& selection)
{
    if (selection.complete)
        return 1.0;
    return std::min(0.99, static_cast<double>(selection.filled) / std::max(selection.wanted, 1));
}

}  // namespace

bool searchPuzzleSet(const PuzzleSetSearch& search, Selection& selection, std::string& error)
{
    std::vector<Candidate> candidates;
    selection = selectPuzzles(candidates, search.rules, borrowDistance(0));
    int round = 0;
    for (; round < kMostRounds && !selection.complete; ++round) {
        std::vector<SearchRun> runs = planRound(round, search, selection);
        std::vector<std::vector<Candidate>> found(runs.size());
        runInParallel(
            runs.size(), search.jobs, [&](size_t index) { found[index] = runSearch(runs[index]); },
            [&](size_t done) {
                if (search.progress)
                    search.progress(fractionDone(selection),
                        "round " + std::to_string(round + 1) + ", run " + std::to_string(done) + "/"
                            + std::to_string(runs.size()) + ": " + describe(selection));
            });
        for (std::vector<Candidate>& runCandidates : found)
            candidates.insert(candidates.end(), std::make_move_iterator(runCandidates.begin()),
                std::make_move_iterator(runCandidates.end()));
        selection = selectPuzzles(candidates, search.rules, borrowDistance(round + 1));
    }
    for (int pack = 0; pack < kPackCount; ++pack) {
        size_t wanted = static_cast<size_t>(search.rules.counts[static_cast<size_t>(pack)]);
        if (selection.packs[static_cast<size_t>(pack)].size() < wanted) {
            error = "found only " + std::to_string(selection.packs[static_cast<size_t>(pack)].size()) + " of the "
                + std::to_string(wanted) + " puzzles of pack " + std::to_string(pack);
            return false;
        }
    }
    if (!selection.reachesExpertGoals) {
        error = "the expert pack does not reach " + std::to_string(search.rules.expertPeak) + " moves with "
            + std::to_string(search.rules.expertHighCount) + " puzzles from "
            + std::to_string(search.rules.expertHighMoves);
        return false;
    }
    if (search.progress)
        search.progress(1.0, describe(selection) + " after " + std::to_string(round) + " rounds");
    return true;
}

}  // namespace tools
