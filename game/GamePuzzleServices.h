#pragma once

#include "puzzle/PuzzleServices.h"

// The puzzle's services in the game: the puzzles of the application's puzzle database, its sound
// effects and statistics, and the achievements front. One instance serves every game scene for the
// whole run.
class GamePuzzleServices final : public PuzzleServices {
public:
    static GamePuzzleServices& shared();

    // Whether the puzzle being played counts in the statistics; the game scene says so as it starts
    // each puzzle. While it does not, increaseValueForStat changes nothing.
    void setCountsStatistics(bool counts) { countsStatistics_ = counts; }

    std::optional<StoredPuzzle> storedPuzzle(int puzzle, int pack) override;
    bool playSound(const std::string& name) override;
    void increaseValueForStat(const std::string& name) override;
    double valueForStat(const std::string& name) override;
    void updateAchievement(const std::string& identifier, double percent, bool show) override;

private:
    bool countsStatistics_ = true;
};
