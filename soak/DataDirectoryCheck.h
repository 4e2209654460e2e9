#pragma once

#include "app/PuzzleSnapshot.h"
#include "soak/SoakRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace soak {

// What the shipped puzzle set allows a record file to hold: each pack's puzzle count and the
// minimum moves of each of its puzzles.
struct PuzzleTables {
    std::vector<size_t> puzzleCounts;
    std::vector<std::vector<uint8_t>> minimumMoves;
};

// The built-in pack sizes and the minimum-move tables of the resources found beside the program;
// false, with `error` set, when a table is missing or short.
bool loadPuzzleTables(PuzzleTables& tables, std::string& error);

// What a data directory held, for the next check to compare with.
struct DataSnapshot {
    Records records;
    std::array<std::vector<bool>, 2> recordFileExists;  // [mode][pack]
    bool versionFileExists = false;
    std::map<std::string, double> statistics;
    // The puzzle in progress, when the directory holds a whole one.
    std::optional<PuzzleSnapshot> inProgress;
};

struct DirectoryCheck {
    // Empty when the directory is whole.
    std::vector<std::string> faults;
    // The files a write cut short leaves behind: a record or version file's "<name>.tmp" and the
    // users database's journal. They are not faults by themselves: the next start must cope.
    std::vector<std::string> inFlight;
    // The records of solves committed but not yet in their record files (the users database's
    // "solve_records"); they are folded into the snapshot's records, as the next launch does.
    size_t journaledRecords = 0;
    DataSnapshot snapshot;
};

// Checks a data directory whose game may have been killed at any moment, without changing it:
// - puzzles.db and users.db pass SQLite's integrity check (users.db is checked on a copy of it and
//   its journal, so a hot journal is rolled back there as the next start would, not in `dataDir`);
// - users.db has its config, profile and statistics rows; no "users.db.broken-*" lies beside it;
// - every record file is whole: 4 bytes for each puzzle of its pack, each record 0 or at least the
//   puzzle's minimum; version.dat, when there is one, is 4 bytes; the lock file names its format;
//   the puzzle in progress, when there is one, is a whole snapshot of its format;
// - the solve's counts agree with the records (with the journaled ones folded in): each level count
//   of each mode is the number of records of that pack, and "puzzlemaster.count" the number of
//   Challenge records at the puzzle's minimum (three stars);
// - against `previous` (null on the first check): no record file and no version.dat is gone, no
//   record is lost or worse, and no progress count went down.
DirectoryCheck checkDataDirectory(const std::string& dataDir, const PuzzleTables& tables,
                                  const DataSnapshot* previous);

}  // namespace soak
