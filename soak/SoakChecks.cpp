/*
 * Compares what the game kept with what the soak played. readStatistics and readLaunchedRecords
 * must be called before the first puzzle is played, as their results are the baseline that
 * checkKeptProgress measures against. Afterwards it reads the record files and the statistics
 * again, asks AppGlobals for ranks and minimums, and works out from the baseline and the tally
 * what should be there. A failed check does not stop the later ones; each adds its own
 * CheckResult. The number of packs and puzzles comes from the shared AppGlobals, so the game's
 * data must be loaded there.
 */
#include "soak/SoakChecks.h"

#include "app/AppGlobals.h"
#include "app/SqlStatement.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>

namespace soak {

namespace {

constexpr std::array<const char*, 4> kLevelNames = {"beginner", "intermediate", "advanced", "expert"};
// A failing check names this many puzzles at most.
constexpr int kNamedFaults = 5;

// Collects the faults of one check and turns them into its line.
class Faults {
public:
    void add(const std::string& fault)
    {
        // Faults past the limit are still counted though not named: seven faults give five names
        // and "; 2 more".
        if (count_++ < kNamedFaults)
            named_ += (named_.empty() ? "" : "; ") + fault;
    }
    CheckResult result(const std::string& what) const
    {
        if (count_ == 0)
            return {true, what};
        std::string more = count_ > kNamedFaults ? "; " + std::to_string(count_ - kNamedFaults) + " more" : "";
        return {false, what + ": " + named_ + more};
    }

private:
    int count_ = 0;
    std::string named_;
};

std::string puzzleName(unsigned pack, unsigned puzzle)
{
    return "pack " + std::to_string(pack) + " puzzle " + std::to_string(puzzle);
}

std::vector<size_t> launchedPuzzleCounts()
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    std::vector<size_t> counts;
    for (unsigned pack = 0; pack < globals->numberOfPacks(); ++pack)
        counts.push_back(globals->numberOfPuzzlesInPack(pack));
    return counts;
}

// A puzzle outside the records counts as having none, so callers need no range check of their own
// for pack and puzzle.
int32_t recordOf(const Records& records, unsigned mode, const PlayedPuzzle& puzzle)
{
    const std::vector<std::vector<int32_t>>& packs = records[mode];
    if (puzzle.pack >= packs.size() || puzzle.puzzle >= packs[puzzle.pack].size())
        return 0;
    return packs[puzzle.pack][puzzle.puzzle];
}

// Builds the list each pack's file should hold, then compares it entry by entry. With [0, 9, 0]
// before and only puzzle 0 played, whose minimum is 12, the file must hold [12, 9, 0]. That way a
// lost record of an unplayed puzzle shows up as well as a wrong new one.
CheckResult checkRecordFiles(const std::string& dataDir, unsigned mode, const std::vector<PlayedPuzzle>& played,
                             const Records& before)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    Records after = readRecords(dataDir, launchedPuzzleCounts());
    Faults faults;
    for (unsigned pack = 0; pack < after[mode].size(); ++pack) {
        size_t count = after[mode][pack].size();
        std::vector<int32_t> expected = pack < before[mode].size() ? before[mode][pack] : std::vector<int32_t>();
        // Brings the old list to the pack's present length, so that indexing below stays in range
        // and puzzles without an old entry are expected to hold 0.
        expected.resize(count, 0);
        for (const PlayedPuzzle& puzzle : played) {
            if (puzzle.pack != pack || puzzle.puzzle >= count)
                continue;
            // The minimum replaces whatever was held before, so a puzzle that already had a worse
            // record is expected to have improved.
            expected[puzzle.puzzle] = static_cast<int32_t>(globals->minimumMovesForPuzzle(puzzle.puzzle, pack));
            if (puzzle.moves != expected[puzzle.puzzle])
                faults.add(puzzleName(pack, puzzle.puzzle) + " was solved in " + std::to_string(puzzle.moves) +
                           " moves, its minimum is " + std::to_string(expected[puzzle.puzzle]));
        }
        for (size_t puzzle = 0; puzzle < count; ++puzzle)
            if (after[mode][pack][puzzle] != expected[puzzle])
                faults.add(puzzleName(pack, static_cast<unsigned>(puzzle)) + " holds " +
                           std::to_string(after[mode][pack][puzzle]) + ", not " + std::to_string(expected[puzzle]));
    }
    return faults.result(std::string(modeName(mode)) + " record files: " + std::to_string(played.size()) +
                         " puzzles at their minimum, the others as they were");
}

CheckResult checkRanks(const std::vector<PlayedPuzzle>& played)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    Faults faults;
    for (const PlayedPuzzle& puzzle : played) {
        int rank = globals->rankForPuzzle(puzzle.puzzle, puzzle.pack);
        if (rank != 3)
            faults.add(puzzleName(puzzle.pack, puzzle.puzzle) + " ranks " + std::to_string(rank));
    }
    return faults.result("challenge ranks: " + std::to_string(played.size()) + " puzzles at 3 stars");
}

CheckResult checkGrowth(const std::map<std::string, double>& before, const std::map<std::string, double>& after,
                        const std::string& name, double growth)
{
    // A statistic without a row reads as 0, so a counter that first appears during the soak has
    // grown by its whole value.
    auto value = [](const std::map<std::string, double>& values, const std::string& key) {
        auto found = values.find(key);
        return found == values.end() ? 0.0 : found->second;
    };
    double grown = value(after, name) - value(before, name);
    char text[160];
    std::snprintf(text, sizeof text, "\"%s\" grew by %.0f (expected %.0f)", name.c_str(), grown, growth);
    // Exact comparison works here because the expected growth is a whole number, and doubles hold
    // whole numbers exactly up to 2^53.
    return {grown == growth, text};
}

}  // namespace

std::map<std::string, double> readStatistics(const std::string& usersDbPath)
{
    std::map<std::string, double> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(usersDbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The statement is declared inside this block so that it is gone before sqlite3_close,
        // which refuses to close a connection with statements still open.
        Statement statement = prepareStatement(db, "SELECT name, value FROM statistics");
        while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(statement.get(), 0);
            if (name)
                values[reinterpret_cast<const char*>(name)] = sqlite3_column_double(statement.get(), 1);
        }
    }
    // Reached after a failed open too, since SQLite can hand back a connection that must be closed
    // even then; closing a null one does nothing.
    sqlite3_close(db);
    return values;
}

std::string levelCountName(unsigned mode, unsigned pack)
{
    // Packs past the four named levels share the name "other".
    return std::string(modeName(mode)) + "." + (pack < kLevelNames.size() ? kLevelNames[pack] : "other") + ".count";
}

std::vector<std::string> progressCountNames()
{
    std::vector<std::string> names;
    for (unsigned mode : {0u, 1u})
        for (unsigned pack = 0; pack < kLevelNames.size(); ++pack)
            names.push_back(levelCountName(mode, pack));
    names.push_back(kPuzzleMasterCount);
    names.push_back(kMovesCount);
    return names;
}

Records readLaunchedRecords(const std::string& dataDir)
{
    return readRecords(dataDir, launchedPuzzleCounts());
}

std::vector<CheckResult> checkKeptProgress(const std::string& dataDir, const SoakTally& tally,
                                           const std::map<std::string, double>& before, const Records& recordsBefore)
{
    std::vector<CheckResult> results;
    results.push_back(checkRecordFiles(dataDir, 1, tally.challenge, recordsBefore));
    results.push_back(checkRanks(tally.challenge));
    results.push_back(checkRecordFiles(dataDir, 0, tally.relax, recordsBefore));

    std::map<std::string, double> after = readStatistics(dataDir + "/users.db");
    for (unsigned mode : {0u, 1u}) {
        const std::vector<PlayedPuzzle>& played = mode == 1 ? tally.challenge : tally.relax;
        for (unsigned pack = 0; pack < kLevelNames.size(); ++pack) {
            // Only a first solve counts for the level.
            double count = 0;
            // The record is looked up in the baseline, not in the files as they are now, where a
            // puzzle just played already has one.
            for (const PlayedPuzzle& puzzle : played)
                count += puzzle.pack == pack && recordOf(recordsBefore, mode, puzzle) == 0 ? 1 : 0;
            results.push_back(checkGrowth(before, after, levelCountName(mode, pack), count));
        }
    }
    // A three-star solve counts when it is the puzzle's first or betters its record.
    double masters = 0;
    for (const PlayedPuzzle& puzzle : tally.challenge) {
        int32_t record = recordOf(recordsBefore, 1, puzzle);
        // With an old record of 12, a solve in 10 moves counts; with an old record of 10 it does
        // not, as equalling a record betters nothing.
        masters += record == 0 || record > puzzle.moves ? 1 : 0;
    }
    results.push_back(checkGrowth(before, after, kPuzzleMasterCount, masters));
    // Moves are counted over both modes together, unlike the level counts.
    results.push_back(checkGrowth(before, after, kMovesCount, static_cast<double>(tally.movesMade)));
    return results;
}

}  // namespace soak
