#pragma once

#include <map>
#include <string>
#include <vector>

namespace soak {

struct PlayedPuzzle {
    unsigned pack = 0;
    unsigned puzzle = 0;
    int moves = 0;
};

// What the soak did, to be found again in what the game kept.
struct SoakTally {
    std::vector<PlayedPuzzle> challenge;
    std::vector<PlayedPuzzle> relax;
    long movesMade = 0;
};

// One line of the verdict.
struct CheckResult {
    bool passed = false;
    std::string text;
};

// Every row of the statistics table of the users database at that path; empty when it cannot be read.
std::map<std::string, double> readStatistics(const std::string& usersDbPath);

// Compares what the game kept in the data directory with the tally, on the launched game's packs:
// - every puzzle was solved in its minimum, and the record files hold that minimum for every puzzle
//   played in that mode and nothing for the others;
// - every Challenge puzzle played ranks 3;
// - in the users database, against `before` (the statistics at the launch): each level count of each
//   mode grew by the puzzles played of that pack, "puzzlemaster.count" by the Challenge puzzles and
//   "moves.count" by the moves made.
std::vector<CheckResult> checkKeptProgress(const std::string& dataDir, const SoakTally& tally,
                                           const std::map<std::string, double>& before);

}  // namespace soak
