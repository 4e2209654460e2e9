#pragma once

#include <ctime>
#include <string>

// Puts the game's two databases into the data directory, from the shipped resources
// "database/puzzles.db" and "database/users.db", and returns that directory with its trailing
// '/' as the database directory to report to the game.
//
// - puzzles.db is the shipped data and nothing else: it is installed when missing and replaced
//   whenever its bytes differ from the shipped file's, so the game always reads the puzzles of the
//   build that runs (a newer build brings its own; no version number has to be kept in step).
// - users.db holds the player's progress and is never overwritten. It is installed when missing.
//   One that is not a usable database (it cannot be opened, is not an SQLite file, fails SQLite's
//   quick check, or holds no table at all) is moved aside under a dated name,
//   "users.db.broken-YYYYMMDD-HHMMSS" (with its journal files beside it), and a fresh copy is
//   installed.
// Files are installed by writing a temporary file in the directory and renaming it into place, so
// an interrupted copy never leaves half a database. Every step that does something or fails is
// logged; a failure leaves the game to cope (it opens what is there).
std::string placeDatabases(const std::string& dataDirectory, std::time_t now = std::time(nullptr));
