#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tools {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

using Rows = std::vector<std::vector<std::string>>;

// An SQLite database file, closed when the object goes away. Failures come back as false or
// nullopt with the database's message in `error`.
class SqliteFile {
public:
    // No database.
    SqliteFile() = default;
    static SqliteFile openReadOnly(const std::string& path, std::string& error);
    // A new, empty database; an existing file at `path` is replaced.
    static SqliteFile create(const std::string& path, std::string& error);

    SqliteFile(SqliteFile&& other) noexcept;
    SqliteFile& operator=(SqliteFile&& other) noexcept;
    ~SqliteFile();

    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    bool exec(const std::string& sql, std::string& error);
    // Null when the statement does not prepare.
    Statement prepare(const std::string& sql, std::string& error);
    // Every row of a query, each column as its text ("NULL" for a null).
    std::optional<Rows> rows(const std::string& sql, std::string& error);

private:
    void close();

    sqlite3* db_ = nullptr;
};

}  // namespace tools
