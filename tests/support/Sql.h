#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace testing_support {

using SqlRows = std::vector<std::vector<std::string>>;
// A value bound to a statement's parameter: an integer, or a text as it stands, embedded zero bytes
// included.
using SqlValue = std::variant<int, std::string_view>;

struct SqlClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
// A connection of the test's own, closed when it goes.
using SqlConnection = std::unique_ptr<sqlite3, SqlClose>;

// Runs `sql` on the SQLite database at `path` through a connection of its own, creating the file
// when it is missing; a statement that fails is a test failure.
inline void runSql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        ADD_FAILURE() << path << ": " << sqlite3_errmsg(db);
    } else {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

// Runs one statement on the database at `path` with `values` bound to its parameters in turn, through
// a connection of its own, creating the file when it is missing; a statement that fails is a test
// failure.
inline void runSql(const std::string& path, const std::string& sql, std::initializer_list<SqlValue> values)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        int parameter = 0;
        for (const SqlValue& value : values) {
            ++parameter;
            if (const int* number = std::get_if<int>(&value))
                sqlite3_bind_int(statement, parameter, *number);
            else if (const std::string_view* text = std::get_if<std::string_view>(&value))
                sqlite3_bind_text(statement, parameter, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        }
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The database at `path` opened read-only, as the game opens its puzzles; null, and a test failure,
// when it cannot be opened.
inline SqlConnection openReadOnly(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << " read-only: " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return SqlConnection(db);
}

// Every row of a query through a read-only connection of its own, each column as text ("NULL" for
// a null); a query that does not prepare is a test failure.
inline SqlRows queryRows(const std::string& path, const std::string& sql)
{
    SqlRows result;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            result.push_back(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

}  // namespace testing_support
