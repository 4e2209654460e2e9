/*
 * Runs each stored puzzle through the solver and then judges the packs and the whole set.
 * PuzzleChecker turns a StoredPuzzle into a Puzzle, reporting faults of the single board on the
 * way; the pack checks then read these results pack by pack. The two comparisons between puzzles
 * get only those with a solver minimum, gathered from all packs, because they need blocks that
 * form a legal position. Failures go to the shared report and stop nothing but the remaining
 * checks of the same board.
 */
#include "tools/verify/PuzzleRulesCheck.h"

#include "puzzle/solver/SolverSearch.h"
#include "tools/verify/BoardLayout.h"
#include "tools/verify/PuzzleLook.h"
#include "tools/verify/ReachableSet.h"
#include "tools/verify/VerifyRules.h"

#include <algorithm>
#include <map>
#include <optional>

namespace tools {

namespace {

namespace rule = verify_rule;

struct Puzzle {
    // Points into the packs given to checkPuzzleRules, which must outlive this.
    const StoredPuzzle* stored = nullptr;
    std::string name;
    // Stays empty when the board string cannot be read, but is filled for an illegal or unsolvable
    // position.
    BlockList blocks;
    // The solver's minimum, when the board is a legal, solvable position.
    std::optional<int> moves;
};

std::string nameOf(const StoredPuzzle& puzzle)
{
    return "pack " + std::to_string(puzzle.pack) + " puzzle " + std::to_string(puzzle.number);
}

class PuzzleChecker {
public:
    explicit PuzzleChecker(VerifyReport& report)
        : report_(report)
    {
    }

    // Each stage needs the one before it: blocks to judge the layout, a legal layout to solve, a
    // minimum to compare. The first of these to fail returns the puzzle without moves, which keeps
    // it out of the comparisons between puzzles. A wrong minmove or pack does not, since the board
    // itself is still usable.
    Puzzle check(const StoredPuzzle& stored)
    {
        Puzzle puzzle {&stored, nameOf(stored), {}, std::nullopt};
        std::string reason;
        std::optional<BlockList> blocks = blocksOfBoardString(stored.board, reason);
        if (!blocks) {
            report_.fail(rule::kBoardStrings, puzzle.name + ": " + reason);
            return puzzle;
        }
        puzzle.blocks = *blocks;
        if (!isLegalLayout(puzzle.blocks, reason)) {
            report_.fail(rule::kLegalPositions, puzzle.name + ": " + reason);
            return puzzle;
        }
        std::optional<int> moves = solve(puzzle.blocks);
        if (!moves) {
            report_.fail(rule::kLegalPositions, puzzle.name + " cannot be solved");
            return puzzle;
        }
        puzzle.moves = moves;
        if (*moves != stored.minmove) {
            report_.fail(rule::kMinimumMoves,
                puzzle.name + " has minmove " + std::to_string(stored.minmove) + " but needs " + std::to_string(*moves)
                    + " moves");
        }
        // The band is judged by the solver's count, not by minmove, so a wrong minmove can be
        // reported without a wrong pack, and the other way round.
        if (packForMoves(*moves) != stored.pack) {
            report_.fail(rule::kPackBands,
                puzzle.name + " needs " + std::to_string(*moves) + " moves, a puzzle of pack "
                    + std::to_string(packForMoves(*moves)));
        }
        for (size_t index = 0; index < puzzle.blocks.size(); ++index) {
            if (puzzle.blocks[index].red)
                continue;
            BlockList without = puzzle.blocks;
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(index));
            // Taking a block away cannot raise the minimum, as the old solution still works
            // without that block's moves. Reaching *moves again therefore means that the block
            // changes nothing. A search without a result counts as 0 and is not reported.
            if (solve(without).value_or(0) >= *moves) {
                report_.fail(rule::kEveryBlockMatters,
                    puzzle.name + " needs " + std::to_string(*moves) + " moves without block "
                        + entryOf(puzzle.blocks[index]));
            }
        }
        return puzzle;
    }

private:
    std::optional<int> solve(const BlockList& blocks)
    {
        std::string reason;
        // A search that fails and one that ends without reaching the goal give the same empty
        // result; callers cannot tell them apart.
        if (!search_.solve(stateStringOf(positionOf(blocks)), reason) || !search_.foundGoal())
            return std::nullopt;
        return static_cast<int>(search_.solution().size());
    }

    VerifyReport& report_;
    SolverSearch search_;
};

void checkPackOrder(const std::vector<Puzzle>& pack, VerifyReport& report)
{
    // Compares neighbours only, by the stored minmove, and relies on the pack being in number
    // order. For 5, 7, 6, 6 only the third puzzle is reported. Starting at 1 leaves empty packs
    // and packs of one puzzle without a comparison.
    for (size_t index = 1; index < pack.size(); ++index) {
        if (pack[index].stored->minmove < pack[index - 1].stored->minmove) {
            report.fail(rule::kPackOrder,
                pack[index].name + " needs " + std::to_string(pack[index].stored->minmove) + " moves after a puzzle of "
                    + std::to_string(pack[index - 1].stored->minmove));
        }
    }
}

void checkGentleStart(const std::vector<Puzzle>& beginner, VerifyReport& report)
{
    // A pack shorter than the opening is checked as far as it goes. The first puzzle may have 3
    // moves and 3 blocks, the next nine 8 moves and 6 blocks, the red block included.
    for (size_t index = 0; index < beginner.size() && index < static_cast<size_t>(kOpeningPuzzles); ++index) {
        int mostMoves = index == 0 ? kFirstPuzzleMoves : kOpeningMoves;
        size_t mostBlocks = static_cast<size_t>(index == 0 ? kFirstPuzzleBlocks : kOpeningBlocks);
        const Puzzle& puzzle = beginner[index];
        if (puzzle.stored->minmove > mostMoves || puzzle.blocks.size() > mostBlocks) {
            report.fail(rule::kGentleStart,
                puzzle.name + " needs " + std::to_string(puzzle.stored->minmove) + " moves with "
                    + std::to_string(puzzle.blocks.size()) + " blocks; at most " + std::to_string(mostMoves)
                    + " moves with " + std::to_string(mostBlocks) + " blocks open the pack");
        }
    }
}

void checkExpertReach(const std::vector<Puzzle>& expert, const PuzzleSetRules& rules, VerifyReport& report)
{
    int peak = 0;
    int high = 0;
    for (const Puzzle& puzzle : expert) {
        peak = std::max(peak, puzzle.stored->minmove);
        high += puzzle.stored->minmove >= rules.expertHighMoves ? 1 : 0;
    }
    // With goals of 0, as PuzzleSetRules::withCounts sets them, neither comparison can fail, even
    // for an empty pack where peak and high stay 0.
    if (peak < rules.expertPeak) {
        report.fail(rule::kExpertReach,
            "the hardest expert puzzle needs " + std::to_string(peak) + " moves, not "
                + std::to_string(rules.expertPeak) + " or more");
    }
    if (high < rules.expertHighCount) {
        report.fail(rule::kExpertReach,
            std::to_string(high) + " expert puzzles need " + std::to_string(rules.expertHighMoves)
                + " moves or more, not " + std::to_string(rules.expertHighCount));
    }
}

void checkDistinctClasses(const std::vector<const Puzzle*>& puzzles, VerifyReport& report)
{
    ReachableSet reachable;
    std::map<std::pair<uint64_t, uint64_t>, const Puzzle*> classes;
    for (const Puzzle* puzzle : puzzles) {
        reachable.explore(positionOf(puzzle->blocks));
        PackedState name = reachable.smallest();
        // Puzzles that can reach one another explore the same positions and so share the smallest
        // one. try_emplace keeps the first puzzle of a class, so every later member is reported
        // against that one.
        auto [entry, added] = classes.try_emplace({name.words[1], name.words[0]}, puzzle);
        if (!added)
            report.fail(rule::kDistinctClasses, puzzle->name + " can be reached from " + entry->second->name);
    }
}

void checkNearCopies(const std::vector<const Puzzle*>& puzzles, VerifyReport& report)
{
    std::vector<PuzzleLook> looks;
    for (const Puzzle* puzzle : puzzles)
        looks.push_back(PuzzleLook::of(puzzle->blocks));
    // Visits each pair once, across packs too, and names the later puzzle as the copy. The 1000
    // puzzles of the default counts make 499500 pairs, which is why the looks are built
    // beforehand.
    for (size_t second = 1; second < puzzles.size(); ++second) {
        for (size_t first = 0; first < second; ++first) {
            if (areNearCopies(looks[first], looks[second]))
                report.fail(rule::kNearCopies, puzzles[second]->name + " is a near-copy of " + puzzles[first]->name);
        }
    }
}

}  // namespace

void checkPuzzleRules(const StoredPacks& packs, const PuzzleSetRules& rules, VerifyReport& report)
{
    PuzzleChecker checker(report);
    std::array<std::vector<Puzzle>, kPackCount> checked;
    std::vector<const Puzzle*> legal;
    for (int pack = 0; pack < kPackCount; ++pack) {
        for (const StoredPuzzle& stored : packs[static_cast<size_t>(pack)])
            checked[static_cast<size_t>(pack)].push_back(checker.check(stored));
    }
    // Pointers into checked are taken only now that all its vectors are full; a later push_back
    // could move the puzzles and leave the pointers dangling.
    for (const std::vector<Puzzle>& pack : checked) {
        checkPackOrder(pack, report);
        for (const Puzzle& puzzle : pack) {
            if (puzzle.moves)
                legal.push_back(&puzzle);
        }
    }
    checkGentleStart(checked[0], report);
    checkExpertReach(checked[3], rules, report);
    checkDistinctClasses(legal, report);
    checkNearCopies(legal, report);
}

}  // namespace tools
