/*
 * Fills a puzzle database file by path through runSql and hands out one read-only connection,
 * opened on first request and reused afterwards.
 */
#include "puzzle/support/PuzzleDatabase.h"

namespace puzzle_testing {

PuzzleDatabase::PuzzleDatabase(const std::string& path, bool withTable) : path_(path)
{
    // No statement at all still leaves an empty database file.
    testing_support::runSql(
        path, withTable ? "CREATE TABLE puzzles (pack INTEGER, puzzle INTEGER, minmove INTEGER, board TEXT)" : "");
}

void PuzzleDatabase::add(int pack, int puzzle, int minmove, std::string_view board)
{
    // Values are bound rather than spliced into the SQL, so quotes in the board text need no
    // escaping.
    testing_support::runSql(path_, "INSERT INTO puzzles (pack, puzzle, minmove, board) VALUES (?, ?, ?, ?)",
                            {pack, puzzle, minmove, board});
}

sqlite3* PuzzleDatabase::readOnly()
{
    if (!reader_)
        reader_ = testing_support::openReadOnly(path_);
    return reader_.get();
}

}  // namespace puzzle_testing
