/*
 * Reads single puzzles through one prepared statement that is kept between calls. statementFor
 * returns it, or prepares it anew when the database differs from the one it belongs to.
 * readStoredPuzzle binds the numbers, takes one row, copies it and resets the statement, which has
 * to be ready for the next read on every way out.
 */
#include "puzzle/StoredPuzzle.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

namespace {

constexpr const char* kLoadQuery = "SELECT minmove,board FROM puzzles WHERE pack=? AND puzzle=?";

// The one load statement shared by every read, and the database it was prepared on.
struct SharedStatement {
    sqlite3_stmt* statement = nullptr;
    sqlite3* database = nullptr;
};

SharedStatement& sharedStatement()
{
    static SharedStatement shared;
    return shared;
}

// The shared statement for `database`, prepared on first use (and again for another database); null
// (logged) when it cannot be prepared.
sqlite3_stmt* statementFor(sqlite3* database)
{
    SharedStatement& shared = sharedStatement();
    if (shared.statement && shared.database == database)
        return shared.statement;
    // On first use there is nothing to finalize, and SQLite accepts a null statement.
    finalizeStoredPuzzleStatement();
    if (!database) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", "no puzzle database");
        return nullptr;
    }
    if (sqlite3_prepare_v2(database, kLoadQuery, -1, &shared.statement, nullptr) != SQLITE_OK) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", sqlite3_errmsg(database));
        sqlite3_finalize(shared.statement);
        shared.statement = nullptr;
        return nullptr;
    }
    // The database is recorded only after success, so a failed preparation is tried again on the
    // next read.
    shared.database = database;
    return shared.statement;
}

}  // namespace

std::optional<StoredPuzzle> readStoredPuzzle(sqlite3* database, int puzzle, int pack)
{
    sqlite3_stmt* statement = statementFor(database);
    if (!statement)
        return std::nullopt;
    // Parameters count from 1 in the order of the query, pack before puzzle; the result columns
    // below count from 0.
    sqlite3_bind_int(statement, 1, pack);
    sqlite3_bind_int(statement, 2, puzzle);
    int result = sqlite3_step(statement);
    if (result != SQLITE_ROW) {
        // SQLITE_DONE only means that no row matches, so it is not logged as an error.
        if (result != SQLITE_DONE)
            engine::log("ERROR: Failed to load puzzle %d of pack %d with message '%s'.", puzzle, pack,
                        sqlite3_errmsg(database));
        sqlite3_reset(statement);
        return std::nullopt;
    }
    StoredPuzzle stored;
    stored.minimumMoves = sqlite3_column_int(statement, 0);
    // The text belongs to the statement and is lost at the reset, so it is copied first. A NULL
    // column leaves the board string empty.
    if (const unsigned char* text = sqlite3_column_text(statement, 1))
        stored.board.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, 1)));
    sqlite3_reset(statement);
    return stored;
}

void finalizeStoredPuzzleStatement()
{
    SharedStatement& shared = sharedStatement();
    sqlite3_finalize(shared.statement);
    // Clearing both pointers makes a repeated call harmless and lets the next read prepare the
    // statement again.
    shared = {};
}
