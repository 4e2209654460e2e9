#include "puzzle/support/PuzzleDatabase.h"

#include <gtest/gtest.h>

namespace puzzle_testing {

PuzzleDatabase::PuzzleDatabase(const std::string& path, bool withTable) : path_(path)
{
    if (sqlite3_open(path.c_str(), &writer_) != SQLITE_OK) {
        ADD_FAILURE() << "cannot create " << path << ": " << sqlite3_errmsg(writer_);
        return;
    }
    if (withTable &&
        sqlite3_exec(writer_, "CREATE TABLE puzzles (pack INTEGER, puzzle INTEGER, minmove INTEGER, board TEXT)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        ADD_FAILURE() << "cannot create the puzzles table: " << sqlite3_errmsg(writer_);
}

PuzzleDatabase::~PuzzleDatabase()
{
    sqlite3_close(reader_);
    sqlite3_close(writer_);
}

void PuzzleDatabase::add(int pack, int puzzle, int minmove, std::string_view board)
{
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(writer_, "INSERT INTO puzzles (pack, puzzle, minmove, board) VALUES (?, ?, ?, ?)", -1,
                           &insert, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot prepare the insert: " << sqlite3_errmsg(writer_);
        return;
    }
    sqlite3_bind_int(insert, 1, pack);
    sqlite3_bind_int(insert, 2, puzzle);
    sqlite3_bind_int(insert, 3, minmove);
    sqlite3_bind_text(insert, 4, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE)
        ADD_FAILURE() << "cannot insert puzzle " << puzzle << " of pack " << pack << ": " << sqlite3_errmsg(writer_);
    sqlite3_finalize(insert);
}

sqlite3* PuzzleDatabase::readOnly()
{
    if (!reader_ && sqlite3_open_v2(path_.c_str(), &reader_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        ADD_FAILURE() << "cannot open " << path_ << " read-only: " << sqlite3_errmsg(reader_);
    return reader_;
}

}  // namespace puzzle_testing
