#pragma once

#include <string>

struct sqlite3;

// Logs "<Label> database file size: N bytes", or "... unreadable" when the path is not a regular
// file that can be opened for reading.
void logDatabaseFileSize(const char* label, const std::string& path);

// How long a connection waits for another connection's lock before a statement gives up busy.
inline constexpr int kDatabaseBusyMilliseconds = 5000;

// Makes the connection wait kDatabaseBusyMilliseconds on a lock; nothing for a null handle.
void waitOnLocks(sqlite3* db);

// Opens the database at `path` with the sqlite3_open_v2 flags and waitOnLocks; on failure logs
// "Failed to open <name> database with message '...'.", closes the handle and returns null.
sqlite3* openDatabase(const std::string& path, int flags, const char* name);

// Whether the connection writes to a file on disk: not a database in memory, nor one opened
// read-only.
bool isPersistent(sqlite3* db);
