#pragma once

#include "puzzle/StoredPuzzle.h"

#include <optional>
#include <string>

// What a puzzle and its blocks need from the application around them: the stored puzzles, sound
// effects, the in-memory statistics and the achievements front. A puzzle is given its services once,
// when it is made, and they outlive it.
class PuzzleServices {
public:
    // Puzzle `puzzle` of pack `pack` (both from 0); nullopt when there is no such puzzle or it cannot
    // be read.
    virtual std::optional<StoredPuzzle> storedPuzzle(int puzzle, int pack) = 0;
    virtual bool playSound(const std::string& name) = 0;
    virtual void increaseValueForStat(const std::string& name) = 0;
    virtual double valueForStat(const std::string& name) = 0;
    virtual void updateAchievement(const std::string& identifier, double percent, bool show) = 0;

protected:
    ~PuzzleServices() = default;
};
