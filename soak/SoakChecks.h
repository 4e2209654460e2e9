#pragma once

#include "soak/SoakRecords.h"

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

inline constexpr const char* kPuzzleMasterCount = "puzzlemaster.count";
inline constexpr const char* kMovesCount = "moves.count";

// The statistic counting the puzzles of a pack solved for the first time in a mode:
// "relax.beginner.count" ... "challenge.expert.count".
std::string levelCountName(unsigned mode, unsigned pack);
// The statistics that only ever grow as the player plays: the level counts of both modes,
// "puzzlemaster.count" and "moves.count".
std::vector<std::string> progressCountNames();

// Every row of the statistics table of the users database at that path; empty when it cannot be read.
std::map<std::string, double> readStatistics(const std::string& usersDbPath);

// The record files of the data directory, for the launched game's packs.
Records readLaunchedRecords(const std::string& dataDir);

// Compares what the game kept in the data directory with the tally, on the launched game's packs,
// against `before` and `recordsBefore` (the statistics and records at the launch):
// - every puzzle was solved in its minimum, and the record files hold that minimum for every puzzle
//   played in that mode and what they held before for the others;
// - every Challenge puzzle played ranks 3;
// - in the users database: each level count of each mode grew by the puzzles of that pack played
//   without a record before, "puzzlemaster.count" by the Challenge puzzles that had no record or a
//   higher one, and "moves.count" by the moves made.
std::vector<CheckResult> checkKeptProgress(const std::string& dataDir, const SoakTally& tally,
                                           const std::map<std::string, double>& before, const Records& recordsBefore);

}  // namespace soak
