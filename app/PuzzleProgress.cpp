/*
 * Walks a run of puzzles and asks the packs for the best move count of each; a count below 1 means
 * no record. Whole packs and sub-packs are both reduced to a first puzzle and a count, so a single
 * loop does the counting.
 */
#include "app/PuzzleProgress.h"

#include "app/PuzzlePacks.h"
#include "app/SubPack.h"

#include <algorithm>

PuzzleProgress PuzzleProgress::of(const PuzzlePacks& packs, unsigned pack, unsigned first, unsigned count,
                                  unsigned mode)
{
    PuzzleProgress progress;
    unsigned inPack = packs.numberOfPuzzlesInPack(pack);
    // Cuts the run at the end of the pack: first 90 and count 25 in a pack of 100 give 10 puzzles.
    // A first puzzle beyond the pack makes the run empty.
    unsigned end = first < inPack ? std::min(inPack, first + count) : first;
    for (unsigned puzzle = first; puzzle < end; ++puzzle) {
        ++progress.total;
        int moves = packs.movesForPuzzle(puzzle, pack, mode);
        // Must come before the ranking, where a count of 0 would pass as within the minimum and
        // earn 3 stars.
        if (moves < 1)
            continue;
        ++progress.solved;
        if (mode != 0)
            progress.stars += static_cast<unsigned>(
                std::clamp(packs.rankForPuzzle(puzzle, pack, static_cast<unsigned>(moves)), 1,
                           static_cast<int>(kStarsPerPuzzle)));
    }
    return progress;
}

PuzzleProgress PuzzleProgress::ofPack(const PuzzlePacks& packs, unsigned pack, unsigned mode)
{
    return of(packs, pack, 0, packs.numberOfPuzzlesInPack(pack), mode);
}

PuzzleProgress PuzzleProgress::ofSubPack(const PuzzlePacks& packs, const SubPack& subPack, unsigned mode)
{
    return of(packs, static_cast<unsigned>(subPack.getPackNumber()), static_cast<unsigned>(subPack.getStartPuzzle()),
              static_cast<unsigned>(subPack.numberOfPuzzlesInPack()), mode);
}

std::optional<unsigned> firstUnsolvedPuzzle(const PuzzlePacks& packs, const SubPack& subPack, unsigned mode)
{
    auto pack = static_cast<unsigned>(subPack.getPackNumber());
    auto first = static_cast<unsigned>(subPack.getStartPuzzle());
    // If the sub-pack starts beyond the pack, this end is not above `first` and the search finds
    // nothing.
    unsigned end = std::min(first + static_cast<unsigned>(subPack.numberOfPuzzlesInPack()),
                            packs.numberOfPuzzlesInPack(pack));
    for (unsigned puzzle = first; puzzle < end; ++puzzle)
        if (packs.movesForPuzzle(puzzle, pack, mode) < 1)
            return puzzle;
    return std::nullopt;
}
