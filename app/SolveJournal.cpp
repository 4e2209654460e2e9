/*
 * Holds solved-puzzle records in a database table until their files are written. Rows are added by
 * journalRecord(), read back by journaledRecords() and dropped together by clearSolveJournal(). No
 * function here opens a transaction, so the caller decides what a record is committed with.
 * Clearing before the files are written would lose the records.
 */
#include "app/SolveJournal.h"

#include "app/SqlStatement.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

bool createSolveJournal(sqlite3* db)
{
    // Preparing checks the names against the schema, so success shows that the table and its four
    // columns exist. The statement is never run.
    Statement probe = prepareStatement(db, "SELECT mode,pack,puzzle,moves FROM solve_records");
    if (probe)
        return true;
    if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS solve_records(mode INTEGER, pack INTEGER, puzzle INTEGER, "
                         "moves INTEGER)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::log("ERROR: Users database: cannot create the table solve_records: %s", databaseMessage(db));
        return false;
    }
    engine::log("Users database: created the table solve_records");
    return true;
}

bool journalRecord(sqlite3* db, const JournaledRecord& record)
{
    Statement insert = prepareStatement(db, "INSERT INTO solve_records(mode,pack,puzzle,moves) VALUES(?,?,?,?)");
    // A statement that does not prepare falls through to the same log line as an insert that
    // fails.
    if (insert) {
        sqlite3_bind_int(insert.get(), 1, static_cast<int>(record.mode));
        sqlite3_bind_int(insert.get(), 2, static_cast<int>(record.pack));
        sqlite3_bind_int(insert.get(), 3, static_cast<int>(record.puzzle));
        sqlite3_bind_int(insert.get(), 4, record.moves);
        if (sqlite3_step(insert.get()) == SQLITE_DONE)
            return true;
    }
    engine::log("ERROR: Cannot keep the record of puzzle %u of pack %u with the solve: %s", record.puzzle,
                record.pack, databaseMessage(db));
    return false;
}

std::vector<JournaledRecord> journaledRecords(sqlite3* db)
{
    std::vector<JournaledRecord> records;
    // Rowids grow as rows are added, so this is the order of insertion. The same puzzle may appear
    // more than once, with its latest record last.
    Statement select = prepareStatement(db, "SELECT mode,pack,puzzle,moves FROM solve_records ORDER BY rowid");
    if (!select) {
        engine::log("ERROR: Cannot read the table solve_records: %s", databaseMessage(db));
        return records;
    }
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        int mode = sqlite3_column_int(select.get(), 0);
        int pack = sqlite3_column_int(select.get(), 1);
        int puzzle = sqlite3_column_int(select.get(), 2);
        // A negative number would turn into a huge unsigned one, -1 into 4294967295, so such a row
        // is skipped. The moves stay signed and are passed on as stored.
        if (mode < 0 || pack < 0 || puzzle < 0)
            continue;
        records.push_back({static_cast<unsigned>(mode), static_cast<unsigned>(pack), static_cast<unsigned>(puzzle),
                           sqlite3_column_int(select.get(), 3)});
    }
    return records;
}

bool clearSolveJournal(sqlite3* db)
{
    // Removes the rows but keeps the table, ready for the next solve.
    if (sqlite3_exec(db, "DELETE FROM solve_records", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    engine::log("ERROR: Cannot empty the table solve_records: %s", databaseMessage(db));
    return false;
}
