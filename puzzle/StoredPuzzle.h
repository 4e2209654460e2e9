#pragma once

#include <optional>
#include <string>

struct sqlite3;

// A puzzle as the puzzle database stores it: the fewest moves that solve it and its board string.
struct StoredPuzzle {
    int minimumMoves = 0;
    std::string board;
};

// Reads puzzle `puzzle` of pack `pack` from the puzzle database ("SELECT minmove,board FROM puzzles
// WHERE pack=? AND puzzle=?"); nullopt when the database has no such puzzle, and also (logged) when
// there is no database, the statement cannot be prepared or the read fails. Every read shares one
// statement, prepared on first use and again for another database.
std::optional<StoredPuzzle> readStoredPuzzle(sqlite3* database, int puzzle, int pack);

// Finalizes the shared statement; the owner of the puzzle database calls it before closing the
// database. The next read prepares it again.
void finalizeStoredPuzzleStatement();
