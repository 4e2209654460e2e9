#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

// A prepared statement that is finalized when it goes away.
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Prepares `sql` on `db`; null when there is no database or the statement does not prepare.
Statement prepareStatement(sqlite3* db, const char* sql);

// The database's last error message, or "no database" for a missing handle.
const char* databaseMessage(sqlite3* db);

// A statement kept prepared between uses and shared by every caller, for one database at a time:
// asking for another database finalizes it and prepares it anew there. Callers reset it after use.
class SharedStatement {
public:
    explicit constexpr SharedStatement(const char* sql) : sql_(sql) {}
    SharedStatement(const SharedStatement&) = delete;
    SharedStatement& operator=(const SharedStatement&) = delete;
    ~SharedStatement() { finalize(); }

    // The statement prepared on `db`, or null when it cannot be prepared there.
    sqlite3_stmt* on(sqlite3* db);
    void finalize();

private:
    const char* sql_;
    sqlite3_stmt* statement_ = nullptr;
};
