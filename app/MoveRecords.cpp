/*
 * Keeps the packs' records in memory and their files in step, also across a solve. Outside a solve
 * a record goes into the pack and straight to its file. During one it goes into the pack and a
 * journal table inside the open transaction, so the journal row commits or rolls back with the
 * other writes. After the commit the journal is replayed into the files; loading ends with the
 * same replay, for records an earlier run committed but did not get into their files.
 */
#include "app/MoveRecords.h"

#include "app/AppDatabases.h"
#include "app/PuzzlePacks.h"
#include "app/SolveJournal.h"
#include "app/SqlStatement.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string recordPath(const char* format, int pack)
{
    char name[32];
    std::snprintf(name, sizeof name, format, pack);
    return engine::FileUtils::shared().getWritablePath() + name;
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

void MoveRecords::setMovesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode, int moves)
{
    Pack* found = packs_.packFromId(pack);
    if (!found)
        return;
    found->setMovesForPuzzle(puzzle, mode, moves);
    // The file is written below when no solve is open, and also when the journal does not take the
    // record.
    if (solveOpen_ && journalRecord(databases_.users(), {mode == 0 ? 0u : 1u, pack, puzzle, moves}))
        return;
    if (mode == 0)
        found->saveRelaxStatsToFile(relaxPath(found));
    else
        found->saveChallengeStatsToFile(challengePath(found));
}

void MoveRecords::beginSolve()
{
    // SQLite does not nest BEGIN, so a second call joins the solve already open.
    if (solveOpen_)
        return;
    sqlite3* db = databases_.users();
    // IMMEDIATE takes the write lock now, so a locked database shows here and not halfway through
    // the solve's writes.
    if (db && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        solveOpen_ = true;
        return;
    }
    engine::log("ERROR: The solve's writes cannot start together (%s); each goes out on its own.",
                databaseMessage(db));
}

void MoveRecords::commitSolve()
{
    if (!solveOpen_)
        return;
    solveOpen_ = false;
    sqlite3* db = databases_.users();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::log("ERROR: The solve cannot be saved (%s); it is lost.", databaseMessage(db));
        // A failed COMMIT can leave the transaction open, and then the next BEGIN would fail.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    writeJournaledRecords();
}

void MoveRecords::writeJournaledRecords()
{
    std::vector<JournaledRecord> records = journaledRecords(databases_.users());
    if (records.empty())
        return;
    // A set, so that several records of one pack and mode cause a single file write.
    std::set<std::pair<unsigned, unsigned>> files;
    for (const JournaledRecord& record : records) {
        Pack* pack = packs_.packFromId(record.pack);
        if (!pack || record.moves <= 0)
            continue;
        int held = pack->movesForPuzzle(record.puzzle, record.mode);
        // Lower is better and 0 means none: with 12 held, a journaled 10 replaces it and a 15 does
        // not.
        if (held == 0 || record.moves < held)
            pack->setMovesForPuzzle(record.puzzle, record.mode, record.moves);
        // Queued even when the pack keeps its count: setMovesForPuzzle may have put the record
        // into memory already, but not into the file.
        files.emplace(record.pack, record.mode);
    }
    bool written = true;
    for (const auto& [number, mode] : files) {
        Pack* pack = packs_.packFromId(number);
        // The save stands left of the &&, so one failed file does not keep the others from being
        // written.
        written = (mode == 0 ? pack->saveRelaxStatsToFile(relaxPath(pack))
                             : pack->saveChallengeStatsToFile(challengePath(pack))) &&
                  written;
    }
    if (written)
        clearSolveJournal(databases_.users());
    else
        engine::log("ERROR: A solve's records are not all in their files; they stay kept with it for the next launch.");
}

void MoveRecords::saveAll()
{
    for (Pack* pack : packs_.all()) {
        pack->saveRelaxStatsToFile(relaxPath(pack));
        pack->saveChallengeStatsToFile(challengePath(pack));
    }
}

void MoveRecords::loadAll()
{
    for (Pack* pack : packs_.all()) {
        pack->initRelaxStatsWithFile(relaxPath(pack));
        pack->initChallengeStatsWithFile(challengePath(pack));
    }
    // Needs the arrays loaded above; a pack ignores a record set before that.
    writeJournaledRecords();
}

void MoveRecords::resetAll()
{
    for (Pack* pack : packs_.all())
        pack->resetStatistics();
    saveAll();
}
