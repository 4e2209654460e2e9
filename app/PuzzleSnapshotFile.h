#pragma once

#include "app/PuzzleSnapshot.h"

#include <optional>
#include <string>

struct sqlite3;

// The puzzle in progress in the data directory, replaced in one step at every change so that a
// kill leaves either the old file or the new one, never a part.
constexpr const char* kPuzzleSnapshotName = "puzzle-in-progress.txt";

// The file in the writable directory.
std::string puzzleSnapshotPath();

struct PuzzleSnapshotRead {
    bool present = false;
    // Set when the file holds a whole snapshot of this format; otherwise `fault` says why not.
    std::optional<PuzzleSnapshot> snapshot;
    std::string fault;
};
// What the file at `path` holds; a missing file is not present and no fault.
PuzzleSnapshotRead readPuzzleSnapshot(const std::string& path);
// False (logged) when the file cannot be replaced; the old one then stays.
bool writePuzzleSnapshot(const std::string& path, const PuzzleSnapshot& snapshot);
// Removes the file and a temporary one beside it; a file that is not there is no failure.
void removePuzzleSnapshot(const std::string& path);

// The puzzle's board string as the puzzle database holds it; none (logged when the database
// fails) without such a puzzle.
std::optional<std::string> puzzleBoardString(sqlite3* db, unsigned pack, unsigned puzzle);
