#pragma once

#include <optional>

class PuzzlePacks;
class SubPack;

// How far the player is through a run of a pack's puzzles in one mode (0 Relax, any other
// Challenge): the puzzles with a record, and in Challenge the stars those records earn (one to
// three a puzzle).
struct PuzzleProgress {
    unsigned solved = 0;
    unsigned total = 0;
    unsigned stars = 0;

    static constexpr unsigned kStarsPerPuzzle = 3;
    unsigned starsPossible() const { return total * kStarsPerPuzzle; }

    // Puzzles first to first + count - 1 of the pack; puzzles the pack does not have count nothing.
    static PuzzleProgress of(const PuzzlePacks& packs, unsigned pack, unsigned first, unsigned count,
                             unsigned mode);
    static PuzzleProgress ofPack(const PuzzlePacks& packs, unsigned pack, unsigned mode);
    static PuzzleProgress ofSubPack(const PuzzlePacks& packs, const SubPack& subPack, unsigned mode);
};

// The sub-pack's first puzzle without a record in the mode; none when every one has a record.
std::optional<unsigned> firstUnsolvedPuzzle(const PuzzlePacks& packs, const SubPack& subPack, unsigned mode);
