#pragma once

#include <vector>

struct sqlite3;

// The users database's table "solve_records": the move records of a solve, committed in the same
// transaction as the solve's statistics and profile, and kept there until they are written into
// their record files. A kill after the commit leaves them in the table, and the next launch
// writes them out; a kill before it leaves neither them nor the rest of the solve.
struct JournaledRecord {
    unsigned mode = 0;
    unsigned pack = 0;
    unsigned puzzle = 0;
    int moves = 0;
};

// Creates the table when it is missing (logged); false when it cannot.
bool createSolveJournal(sqlite3* db);
bool journalRecord(sqlite3* db, const JournaledRecord& record);
// The records in the table, oldest first; none when it cannot be read (logged).
std::vector<JournaledRecord> journaledRecords(sqlite3* db);
// Empties the table once every record in it is in its file.
bool clearSolveJournal(sqlite3* db);
