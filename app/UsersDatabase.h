#pragma once

#include <optional>
#include <string>

struct sqlite3;

// Why `db` cannot keep the player's progress: there is no handle, the file is not a database,
// SQLite's quick check finds it damaged, or it holds no table at all. nullopt when it can.
std::optional<std::string> usersDatabaseProblem(sqlite3* db);

// A new database in memory holding a copy of the SQLite file at `path`, which is only read. When
// the file cannot be copied (logged) the database in memory is empty. Null only when no database
// can be made in memory at all.
sqlite3* openCopyInMemory(const std::string& path);
