/*
 * Keeps the best move counts in step between the packs in memory, one record file per pack and
 * mode, and a journal in the users database. Outside a solve a count goes into its pack and
 * straight to the file. Between beginSolve() and commitSolve() it goes into the open transaction
 * instead, and writeJournaledRecords() carries it to the files after the commit. Loading ends with
 * that same call, so a journal left by an earlier run is applied too.
 */
#include "app/AppGlobals.h"
#include "app/RecordFile.h"
#include "app/SolveJournal.h"
#include "app/SqlStatement.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <set>
#include <utility>

namespace {

// The highest saved version that updateSavedGameVersion() still raises; the 0 of a missing file
// falls below it.
constexpr uint32_t kLastOlderVersion = 0x010008FF;

// A file of the writable directory.
std::string writablePath(const std::string& name)
{
    return engine::FileUtils::shared().getWritablePath() + name;
}

std::string recordPath(const char* format, int pack)
{
    // Room for the longest name: "challenge", an 11-character int, ".mvs" and the terminator take
    // 25 bytes.
    char name[32];
    std::snprintf(name, sizeof name, format, pack);
    return writablePath(name);
}

// Spelt as the older version's files expect: keep it so (docs/ARCHITECTURE.md).
std::string relaxPath(const Pack* pack)
{
    return recordPath("relax%02d.mvs", pack->getPackNumber());
}

std::string challengePath(const Pack* pack)
{
    return recordPath("challenge%02d.mvs", pack->getPackNumber());
}

}  // namespace

int AppGlobals::movesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode) const
{
    Pack* found = packFromId(pack);
    return found ? found->movesForPuzzle(puzzle, mode) : 0;
}

void AppGlobals::setMovesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode, int moves)
{
    Pack* found = packFromId(pack);
    if (!found)
        return;
    // The pack is updated first because the files are written from it. No comparison is made here,
    // so the caller decides whether the count is a record.
    found->setMovesForPuzzle(puzzle, mode, moves);
    // When the journal refuses the record, control falls through and the file is written at once.
    // Any mode other than 0 is journaled as 1, matching the two kinds of file.
    if (solveOpen_ && journalRecord(usersDb_, {mode == 0 ? 0u : 1u, pack, puzzle, moves}))
        return;
    if (mode == 0)
        found->saveRelaxStatsToFile(relaxPath(found));
    else
        found->saveChallengeStatsToFile(challengePath(found));
}

void AppGlobals::beginSolve()
{
    // SQLite does not nest BEGIN, so a second call joins the open solve, and the first
    // commitSolve() ends it.
    if (solveOpen_)
        return;
    // IMMEDIATE takes the write lock now, so a locked database shows up here and not at the first
    // write of the solve.
    if (usersDb_ && sqlite3_exec(usersDb_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        solveOpen_ = true;
        return;
    }
    engine::log("ERROR: The solve's writes cannot start together (%s); each goes out on its own.",
                databaseMessage(usersDb_));
}

void AppGlobals::commitSolve()
{
    if (!solveOpen_)
        return;
    solveOpen_ = false;
    if (sqlite3_exec(usersDb_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::log("ERROR: The solve cannot be saved (%s); it is lost.", databaseMessage(usersDb_));
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        sqlite3_exec(usersDb_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    writeJournaledRecords();
}

void AppGlobals::writeJournaledRecords()
{
    std::vector<JournaledRecord> records = journaledRecords(usersDb_);
    if (records.empty())
        return;
    std::set<std::pair<unsigned, unsigned>> files;
    for (const JournaledRecord& record : records) {
        Pack* pack = packFromId(record.pack);
        if (!pack || record.moves <= 0)
            continue;
        int held = pack->movesForPuzzle(record.puzzle, record.mode);
        // Only a first or lower count replaces the held one: with 12 held, a journaled 10 is taken
        // and a 14 is not.
        if (held == 0 || record.moves < held)
            pack->setMovesForPuzzle(record.puzzle, record.mode, record.moves);
        // Noted even when the pack already holds the count: during the solve setMovesForPuzzle()
        // updated the pack but skipped the file. The set keeps several records of one file down to
        // one write.
        files.emplace(record.pack, record.mode);
    }
    bool written = true;
    for (const auto& [number, mode] : files) {
        Pack* pack = packFromId(number);
        // The save stands left of &&, so the remaining files are still written after one has
        // failed.
        written = (mode == 0 ? pack->saveRelaxStatsToFile(relaxPath(pack))
                             : pack->saveChallengeStatsToFile(challengePath(pack))) &&
                  written;
    }
    // The journal is emptied only once all its files are written. Applying it again later does no
    // harm, since the merge above never raises a count.
    if (written)
        clearSolveJournal(usersDb_);
    else
        engine::log("ERROR: A solve's records are not all in their files; they stay kept with it for the next launch.");
}

void AppGlobals::saveStatisticsToFile()
{
    for (Pack* pack : packs_) {
        pack->saveRelaxStatsToFile(relaxPath(pack));
        pack->saveChallengeStatsToFile(challengePath(pack));
    }
}

void AppGlobals::loadStatisticsFromFile()
{
    for (Pack* pack : packs_) {
        pack->initRelaxStatsWithFile(relaxPath(pack));
        pack->initChallengeStatsWithFile(challengePath(pack));
    }
    // Has to follow the loading: the merge compares against the loaded counts, and a later load
    // would overwrite what it merged.
    writeJournaledRecords();
}

void AppGlobals::loadSavedGameVersionFromFile()
{
    savedGameVersion_ = 0;
    if (std::optional<std::vector<uint8_t>> bytes = readFileHead(writablePath("version.dat"), 4))
        savedGameVersion_ = littleEndianWordAt(*bytes, 0).value_or(0);
}

bool AppGlobals::updateSavedGameVersion()
{
    if (savedGameVersion_ > kLastOlderVersion)
        return false;
    const int32_t version[] = {static_cast<int32_t>(kSavedGameVersion)};
    replaceFileAtomically(writablePath("version.dat"), encodeRecords(version));
    savedGameVersion_ = kSavedGameVersion;
    return true;
}

void AppGlobals::resetStatistics()
{
    for (Pack* pack : packs_)
        pack->resetStatistics();
    saveStatisticsToFile();
    if (PlayerProfile* profile = currentProfile()) {
        for (unsigned mode : {0u, 1u}) {
            // The pack and puzzle setters take no mode, so the mode is selected before them; the
            // loop leaves the profile in mode 1.
            profile->setMode(mode);
            profile->setCurrentPack(0);
            profile->setCurrentPuzzle(0);
        }
        // Tops up without taking away: 4 points become 10, while 25 stay 25.
        if (profile->getHintPoint() <= 9)
            profile->setHintPoint(10);
        profile->updateDatabase();
    }
    if (statistics_)
        statistics_->resetStats();
}
