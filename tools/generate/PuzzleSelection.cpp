#include "tools/generate/PuzzleSelection.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <span>

namespace tools {

namespace {

// The spread of each pack over its move counts at the shipped sizes, from the first move count up.
// The expert pack takes its hardest half from kExpertHighMoves up and spreads the rest evenly below.
constexpr int kBeginnerFirstMoves = 2;
constexpr int kBeginnerSpread[] = {3, 4, 6, 8, 12, 16, 20, 24, 28, 30, 32, 34, 34, 36, 36, 38, 40, 49, 50};
constexpr int kIntermediateSpread[] = {70, 65, 60, 55, 50};
constexpr int kAdvancedSpread[] = {35, 32, 30, 28, 25};

constexpr size_t kMoveCounts = 256;

// `count` split in proportion to `weights`, the remainders going to the largest fractions first.
std::vector<int> apportion(int count, std::span<const int> weights)
{
    int total = std::accumulate(weights.begin(), weights.end(), 0);
    std::vector<int> shares(weights.size(), 0);
    std::vector<std::pair<long, size_t>> remainders;
    int given = 0;
    for (size_t index = 0; index < weights.size(); ++index) {
        long scaled = static_cast<long>(count) * weights[index];
        shares[index] = static_cast<int>(scaled / total);
        given += shares[index];
        remainders.push_back({-(scaled % total), index});
    }
    std::sort(remainders.begin(), remainders.end());
    for (size_t index = 0; given < count; ++index, ++given)
        ++shares[remainders[index % remainders.size()].second];
    return shares;
}

// Pack 0 opens with puzzles of up to this many moves, well inside the opening's limit.
constexpr int kOpeningSpreadMoves = 6;

// Pack 0's spread, so that even a small pack opens gently: its first kOpeningPuzzles (or all of
// them, when it has fewer) need at most kOpeningSpreadMoves moves, and one needs the fewest.
std::vector<int> beginnerTargets(int count)
{
    std::vector<int> targets = apportion(count, kBeginnerSpread);
    auto openingCounts = static_cast<size_t>(kOpeningSpreadMoves - kBeginnerFirstMoves + 1);
    auto opening
        = [&] { return std::accumulate(targets.begin(), targets.begin() + static_cast<long>(openingCounts), 0); };
    // Slots move from the hardest move counts to the opening ones, the easiest first.
    for (size_t next = 0; opening() < std::min(count, kOpeningPuzzles) || (count > 0 && targets[0] == 0);) {
        size_t hardest = targets.size() - 1;
        while (targets[hardest] == 0)
            --hardest;
        --targets[hardest];
        ++targets[targets[0] == 0 ? 0 : next++ % openingCounts];
    }
    return targets;
}

// Whether a candidate may open pack 0: the easiest puzzles have few blocks.
bool fitsTheOpening(const Candidate& candidate)
{
    if (candidate.moves <= kFirstPuzzleMoves)
        return static_cast<int>(candidate.blocks.size()) <= kFirstPuzzleBlocks;
    if (candidate.moves <= kOpeningSpreadMoves)
        return static_cast<int>(candidate.blocks.size()) <= kOpeningBlocks;
    return true;
}

class Chooser {
public:
    Chooser(Selection& selection, int borrowDistance)
        : selection_(selection)
        , borrowDistance_(borrowDistance)
    {
    }

    bool isFree(const Candidate& candidate, int pack) const
    {
        if (taken_.count(&candidate) != 0 || (pack == 0 && !fitsTheOpening(candidate)))
            return false;
        for (const Candidate* taken : takenInOrder_) {
            if (areNearCopies(taken->look, candidate.look))
                return false;
        }
        return true;
    }

    void take(const Candidate& candidate, int pack)
    {
        taken_.insert(&candidate);
        takenInOrder_.push_back(&candidate);
        selection_.packs[static_cast<size_t>(pack)].push_back(candidate);
    }

    // Takes candidates of the pack's move counts, in order, while their move count wants more.
    // A move count left short then takes candidates of the move counts next to it, the nearest
    // first, up to the borrowing distance away.
    void fill(std::span<const Candidate* const> order, int pack, int firstMoves, const std::vector<int>& wanted)
    {
        std::array<int, kMoveCounts> missing {};
        for (size_t index = 0; index < wanted.size(); ++index)
            missing[static_cast<size_t>(firstMoves) + index] = wanted[index];
        for (const Candidate* candidate : order) {
            int& need = missing[static_cast<size_t>(candidate->moves)];
            if (packForMoves(candidate->moves) == pack && need > 0 && isFree(*candidate, pack)) {
                take(*candidate, pack);
                --need;
            }
        }
        for (int distance = 1; distance <= borrowDistance_; ++distance) {
            for (size_t moves = 0; moves < missing.size(); ++moves) {
                for (const Candidate* candidate : order) {
                    if (missing[moves] == 0)
                        break;
                    int offset = candidate->moves - static_cast<int>(moves);
                    // The opening of pack 0 stays within its move counts.
                    bool keepsTheOpening = pack != 0 || static_cast<int>(moves) > kOpeningSpreadMoves
                        || candidate->moves <= kOpeningSpreadMoves;
                    if ((offset == distance || offset == -distance) && packForMoves(candidate->moves) == pack
                        && keepsTheOpening && isFree(*candidate, pack)) {
                        take(*candidate, pack);
                        --missing[moves];
                    }
                }
            }
        }
    }

private:
    Selection& selection_;
    int borrowDistance_;
    std::set<const Candidate*> taken_;
    std::vector<const Candidate*> takenInOrder_;
};

bool reachesExpertGoals(const std::vector<Candidate>& expert, const PuzzleSetRules& rules)
{
    int peak = 0;
    int high = 0;
    for (const Candidate& candidate : expert) {
        peak = std::max(peak, candidate.moves);
        high += candidate.moves >= rules.expertHighMoves ? 1 : 0;
    }
    return peak >= rules.expertPeak && high >= rules.expertHighCount;
}

}  // namespace

Selection selectPuzzles(const std::vector<Candidate>& candidates, const PuzzleSetRules& rules, int borrowDistance)
{
    Selection selection;
    Chooser chooser(selection, borrowDistance);
    std::vector<const Candidate*> order;
    for (const Candidate& candidate : candidates)
        order.push_back(&candidate);

    // Harder puzzles are rarer: the expert pack comes first, and within each pack the candidates
    // that need more moves are offered first; in pack 0 those with fewer blocks among equals.
    std::vector<const Candidate*> hardestFirst = order;
    std::stable_sort(hardestFirst.begin(), hardestFirst.end(),
        [](const Candidate* a, const Candidate* b) { return a->moves > b->moves; });
    int expertCount = rules.counts[3];
    for (const Candidate* candidate : hardestFirst) {
        if (candidate->moves < kExpertHighMoves || static_cast<int>(selection.packs[3].size()) >= expertCount / 2)
            break;
        if (chooser.isFree(*candidate, 3))
            chooser.take(*candidate, 3);
    }
    int expertLowSlots = expertCount - static_cast<int>(selection.packs[3].size());
    std::vector<int> even(static_cast<size_t>(kExpertHighMoves - kFewestMovesOfPack[3]), 1);
    chooser.fill(hardestFirst, 3, kFewestMovesOfPack[3], apportion(expertLowSlots, even));
    chooser.fill(hardestFirst, 2, kFewestMovesOfPack[2], apportion(rules.counts[2], kAdvancedSpread));
    chooser.fill(hardestFirst, 1, kFewestMovesOfPack[1], apportion(rules.counts[1], kIntermediateSpread));
    std::vector<const Candidate*> fewestBlocksFirst = hardestFirst;
    std::stable_sort(fewestBlocksFirst.begin(), fewestBlocksFirst.end(), [](const Candidate* a, const Candidate* b) {
        return a->moves != b->moves ? a->moves > b->moves : a->blocks.size() < b->blocks.size();
    });
    chooser.fill(fewestBlocksFirst, 0, kBeginnerFirstMoves, beginnerTargets(rules.counts[0]));

    for (int pack = 0; pack < kPackCount; ++pack) {
        std::vector<Candidate>& chosen = selection.packs[static_cast<size_t>(pack)];
        std::sort(chosen.begin(), chosen.end(), [](const Candidate& a, const Candidate& b) {
            if (a.moves != b.moves)
                return a.moves < b.moves;
            if (a.blocks.size() != b.blocks.size())
                return a.blocks.size() < b.blocks.size();
            return boardStringOf(a.blocks) < boardStringOf(b.blocks);
        });
        int count = rules.counts[static_cast<size_t>(pack)];
        selection.missing[static_cast<size_t>(pack)] = count - static_cast<int>(chosen.size());
        selection.filled += static_cast<int>(chosen.size());
        selection.wanted += count;
    }
    bool full = std::all_of(selection.missing.begin(), selection.missing.end(), [](int n) { return n == 0; });
    selection.reachesExpertGoals = reachesExpertGoals(selection.packs[3], rules);
    selection.complete = full && selection.reachesExpertGoals;
    return selection;
}

}  // namespace tools
