/*
 * Decides whether a SQLite handle can keep the player's progress, repairs one that can, and makes
 * in-memory copies of a file. The check comes first and only reads; mending assumes a handle that
 * passed it, because a database with some game tables missing still passes and is completed there.
 * Failures travel as SQLite's own message, read from the connection right after the call that
 * failed. The in-memory copy stands apart from both and leaves its source file unchanged.
 */
#include "app/UsersDatabase.h"

#include "app/DatabaseFiles.h"
#include "app/SolveJournal.h"
#include "app/SqlStatement.h"
#include "app/Statistics.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <string_view>

namespace {

struct GameTable {
    const char* name;
    const char* create;
};

// The names here must match the list in usersDatabaseProblem's query. The last three config
// columns carry defaults, so the row inserted by mendUsersDatabase names only the first three.
constexpr GameTable kGameTables[] = {
    {"config", "CREATE TABLE config(music INTEGER, sound INTEGER, theme INTEGER, tutorial_hint INTEGER DEFAULT 1, "
               "tutorial_undo INTEGER DEFAULT 1, theme_count INTEGER DEFAULT 3)"},
    {"profiles", "CREATE TABLE profiles(pk INTEGER PRIMARY KEY, name TEXT, mode INTEGER, pack1 INTEGER, "
                 "puzzle1 INTEGER, pack2 INTEGER, puzzle2 INTEGER, hintpoint INTEGER)"},
    {"statistics", "CREATE TABLE statistics(name TEXT, value REAL)"},
};

bool isLocked(sqlite3* db)
{
    // The low byte is the primary code, so extended codes match too: 517 (SQLITE_BUSY_SNAPSHOT) &
    // 0xff is 5, SQLITE_BUSY.
    int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

UsersDatabaseProblem problemOf(sqlite3* db)
{
    return {databaseMessage(db), isLocked(db)};
}

// -1 when the count cannot be read.
int countOf(sqlite3* db, const char* sql, const char* name = nullptr)
{
    Statement count = prepareStatement(db, sql);
    if (!count)
        return -1;
    // SQLITE_STATIC makes no copy, so `name` must stay alive until the statement is done.
    if (name)
        sqlite3_bind_text(count.get(), 1, name, -1, SQLITE_STATIC);
    return sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int(count.get(), 0) : -1;
}

bool hasTable(sqlite3* db, const char* name)
{
    return countOf(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?", name) > 0;
}

bool run(sqlite3* db, const char* sql, const char* repair)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        engine::log("Users database: %s", repair);
        return true;
    }
    engine::log("ERROR: Users database: cannot mend it (%s): %s", repair, databaseMessage(db));
    return false;
}

// Empty when the whole of `source` was copied into `target`, otherwise why not.
std::string copyDatabase(sqlite3* source, sqlite3* target)
{
    waitOnLocks(source);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    // A failed init leaves its error on the target connection, not on the source.
    if (!backup)
        return databaseMessage(target);
    // -1 copies all pages in one step, and only SQLITE_DONE means the copy is complete. The code
    // is kept because finish, needed on failure too, frees the backup.
    int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return stepped == SQLITE_DONE ? std::string() : std::string(sqlite3_errstr(stepped));
}

// The rows of a statistics table made anew, each 0, so that every statistic can be written.
bool seedStatistics(sqlite3* db)
{
    // The statement doubles as the success flag: it is empty after a failed prepare and emptied
    // after a failed step, so both end in the one error report below.
    Statement insert = prepareStatement(db, "INSERT INTO statistics(name,value) VALUES(?,0)");
    for (const char* name : Statistics::storedNames()) {
        if (!insert)
            break;
        sqlite3_bind_text(insert.get(), 1, name, -1, SQLITE_STATIC);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            insert.reset();
        else
            sqlite3_reset(insert.get());
    }
    if (!insert) {
        engine::log("ERROR: Users database: cannot fill the new statistics table: %s", databaseMessage(db));
        return false;
    }
    return true;
}

}  // namespace

std::optional<UsersDatabaseProblem> usersDatabaseProblem(sqlite3* db)
{
    if (!db)
        return UsersDatabaseProblem{"the users database cannot be opened there"};
    Statement check = prepareStatement(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
        return problemOf(db);
    // The text belongs to the statement's current row, so it is copied into the reason before the
    // statement goes.
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    std::string_view text = verdict ? reinterpret_cast<const char*>(verdict) : "no answer";
    if (text != "ok")
        return UsersDatabaseProblem{"damaged: " + std::string(text)};
    check.reset();
    // One table is enough to pass: with only profiles the count is 1, and mendUsersDatabase then
    // creates config and statistics.
    int gameTables = countOf(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                 "name IN ('config','profiles','statistics')");
    if (gameTables < 0)
        return problemOf(db);
    if (gameTables == 0)
        return UsersDatabaseProblem{"it holds none of the game's tables"};
    return std::nullopt;
}

bool mendUsersDatabase(sqlite3* db)
{
    bool mended = true;
    for (const GameTable& table : kGameTables) {
        if (hasTable(db, table.name))
            continue;
        if (!run(db, table.create, (std::string("created the missing table ") + table.name).c_str())) {
            mended = false;
            continue;
        }
        // Seeding stands left of && so that it runs even when an earlier repair failed; the config
        // row and the solve journal below follow the same pattern.
        if (std::string_view(table.name) == "statistics")
            mended = seedStatistics(db) && mended;
    }
    // Runs after the loop so that a config table just created gets its row as well. An unreadable
    // count is -1 and inserts nothing.
    if (countOf(db, "SELECT count(*) FROM config") == 0)
        mended = run(db, "INSERT INTO config(music,sound,theme) VALUES(1,1,0)",
                     "inserted the missing config row with the default settings") &&
                 mended;
    return createSolveJournal(db) && mended;
}

// The caller owns the returned handle and has to close it.
sqlite3* openCopyInMemory(const std::string& path)
{
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        engine::log("ERROR: Failed to open a database in memory with message '%s'.", databaseMessage(memory));
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(memory);
        return nullptr;
    }
    sqlite3* source = nullptr;
    std::string problem;
    // Without the create flag a missing file is an error instead of a new empty database.
    if (sqlite3_open_v2(path.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        problem = databaseMessage(source);
    else
        problem = copyDatabase(source, memory);
    sqlite3_close(source);
    if (!problem.empty())
        engine::log("WARNING: Failed to copy %s into memory with message '%s'.", path.c_str(), problem.c_str());
    return memory;
}
