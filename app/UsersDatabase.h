#pragma once

#include <optional>
#include <string>

struct sqlite3;

// What keeps a users database from holding the player's progress.
struct UsersDatabaseProblem {
    std::string reason;
    // Another connection held a lock past the busy timeout: the file may well be sound, and is
    // never given up for it.
    bool locked = false;
};

// Why `db` cannot keep the player's progress: there is no handle, the file is not a database,
// SQLite's quick check finds it damaged, it is locked, or it holds none of the game's tables
// (config, profiles, statistics). nullopt when it can.
std::optional<UsersDatabaseProblem> usersDatabaseProblem(sqlite3* db);

// Mends a usable users database at the door, logging each repair once: a missing table of the
// game is created, a config table without a row gets the default row, and the table of solves
// waiting to reach their record files is made. False when a repair fails.
bool mendUsersDatabase(sqlite3* db);

// A new database in memory holding a copy of the SQLite file at `path`, which is only read. When
// the file cannot be copied (logged) the database in memory is empty. Null only when no database
// can be made in memory at all.
sqlite3* openCopyInMemory(const std::string& path);
