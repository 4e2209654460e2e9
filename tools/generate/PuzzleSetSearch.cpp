#include "tools/generate/PuzzleSetSearch.h"

#include "tools/generate/ParallelRuns.h"
#include "tools/generate/Random.h"

#include <algorithm>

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
// them while the expert pack does not reach its goals.
constexpr Aim kHardAim = {{0, 6000, 15, 0, 0, 0, 0}, 0};
constexpr int kHardRuns = 6;
constexpr int kHardRounds = 3;
// Short walks under ceilings in the bands of the packs, pack 0 mostly with a block limit for
// small puzzles.
constexpr Aim kExpertAim = {{0, 3000, 15, 31, 39, 0, 300}, 3};
constexpr Aim kAdvancedAim = {{0, 3000, 15, 26, 30, 0, 80}, 6};
constexpr Aim kIntermediateAim = {{0, 3000, 15, 21, 25, 0, 80}, 15};
constexpr Aim kBeginnerAim = {{0, 1500, 2, 9, 20, 0, 80}, 25};
constexpr int kLargestBlockLimit = 8;
// Runs a round gives a pack that is short of puzzles at least, however few it lacks.
constexpr int kFewestRunsForAShortPack = 3;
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
// round takes.
std::vector<SearchRun> planRound(int round, uint64_t seed, const Selection& selection)
{
    int hardRuns = round < kHardRounds || !selection.reachesExpertGoals ? kHardRuns : 0;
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
        run.seed = Random::streamSeed(seed, index);
        if (&aim == &kBeginnerAim) {
            // Every beginner run but one in nine limits its blocks, from one block to the largest limit.
            run.blockLimit = static_cast<int>(index % (kLargestBlockLimit + 1));
            if (run.blockLimit > 0)
                run.lowestCeiling = 2;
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
        std::vector<SearchRun> runs = planRound(round, search.seed, selection);
        std::vector<std::vector<Candidate>> found(runs.size());
        runInParallel(
            runs.size(), search.jobs, [&](size_t index) { found[index] = runSearch(runs[index]); },
            [&](size_t done) {
                if (search.progress)
                    search.progress(fractionDone(selection), "round " + std::to_string(round + 1) + ", run "
                                                                  + std::to_string(done) + "/" + std::to_string(runs.size())
                                                                  + ": " + describe(selection));
            });
        for (std::vector<Candidate>& runCandidates : found)
            candidates.insert(candidates.end(), std::make_move_iterator(runCandidates.begin()),
                              std::make_move_iterator(runCandidates.end()));
        selection = selectPuzzles(candidates, search.rules, borrowDistance(round + 1));
        fprintf(stderr, "DEBUG round %d candidates %zu filled %d missing %d %d %d %d goals %d\n", round, candidates.size(), selection.filled, selection.missing[0], selection.missing[1], selection.missing[2], selection.missing[3], selection.reachesExpertGoals);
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
            + std::to_string(search.rules.expertHighCount) + " puzzles from " + std::to_string(search.rules.expertHighMoves);
        return false;
    }
    if (search.progress)
        search.progress(1.0, describe(selection) + " after " + std::to_string(round) + " rounds");
    return true;
}

}  // namespace tools
