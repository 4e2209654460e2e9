#pragma once

#include "support/Sql.h"

#include <string>
#include <string_view>

namespace puzzle_testing {

// A puzzle database file with the `puzzles` table the game reads, filled by the test and handed
// out opened read-only, as the game opens it.
class PuzzleDatabase {
public:
    // Creates the file with an empty `puzzles` table, or with no table at all.
    explicit PuzzleDatabase(const std::string& path, bool withTable = true);

    // Adds one puzzle; the board text goes in as it stands, embedded zero bytes included.
    void add(int pack, int puzzle, int minmove, std::string_view board);
    // The database opened read-only (opened on first call, closed with this object).
    sqlite3* readOnly();

private:
    std::string path_;
    testing_support::SqlConnection reader_;
};

}  // namespace puzzle_testing
