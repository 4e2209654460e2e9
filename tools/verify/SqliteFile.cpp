/*
 * Wraps one sqlite3 connection so that a single object owns it and errors come back as text.
 * openReadOnly and create return the object by value, and isOpen tells whether opening worked.
 * rows builds on prepare and copies the whole result into strings. A Statement uses the connection
 * it came from, so it must be destroyed before the file closes.
 */
#include "tools/verify/SqliteFile.h"

#include <sqlite3.h>

#include <filesystem>
#include <utility>

namespace tools {

void StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqliteFile SqliteFile::openReadOnly(const std::string& path, std::string& error)
{
    SqliteFile file;
    if (sqlite3_open_v2(path.c_str(), &file.db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails: the message is read from it
        // first, then close frees it and leaves isOpen false.
        error = "cannot open " + path + ": " + sqlite3_errmsg(file.db_);
        file.close();
    }
    return file;
}

SqliteFile SqliteFile::create(const std::string& path, std::string& error)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    SqliteFile file;
    if (sqlite3_open_v2(path.c_str(), &file.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = "cannot create " + path + ": " + sqlite3_errmsg(file.db_);
        file.close();
    }
    return file;
}

// The source is left with a null handle, so its destructor closes nothing.
SqliteFile::SqliteFile(SqliteFile&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
{
}

SqliteFile& SqliteFile::operator=(SqliteFile&& other) noexcept
{
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

SqliteFile::~SqliteFile()
{
    close();
}

void SqliteFile::close()
{
    if (db_)
        sqlite3_close(std::exchange(db_, nullptr));
}

bool SqliteFile::exec(const std::string& sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // The message is copied before it is freed; without one, the connection's last error is used.
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

Statement SqliteFile::prepare(const std::string& sql, std::string& error)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

std::optional<Rows> SqliteFile::rows(const std::string& sql, std::string& error)
{
    Statement statement = prepare(sql, error);
    if (!statement)
        return std::nullopt;
    Rows rows;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            const unsigned char* text = sqlite3_column_text(statement.get(), column);
            // SQLite returns no pointer for a null column. A stored text "NULL" looks the same to
            // the caller.
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
    }
    // Any other end of the loop means a step failed, so the rows read so far are dropped, not
    // returned as a full result.
    if (status != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return std::nullopt;
    }
    return rows;
}

}  // namespace tools
