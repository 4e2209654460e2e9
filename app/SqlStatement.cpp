/*
 * Wraps SQLite statements so that their owner finalizes them: Statement for a single use,
 * SharedStatement for one kept between uses. A SharedStatement has to be finalized before its
 * database can close fully.
 */
#include "app/SqlStatement.h"

#include <sqlite3.h>

void StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Statement prepareStatement(sqlite3* db, const char* sql)
{
    if (!db)
        return nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

const char* databaseMessage(sqlite3* db)
{
    return db ? sqlite3_errmsg(db) : "no database";
}

sqlite3_stmt* SharedStatement::on(sqlite3* db)
{
    // Reused only on the same connection; a statement cannot run on another.
    if (statement_ && sqlite3_db_handle(statement_) == db)
        return statement_;
    finalize();
    // release() passes ownership to the raw pointer, which finalize() frees.
    statement_ = prepareStatement(db, sql_).release();
    return statement_;
}

void SharedStatement::finalize()
{
    sqlite3_finalize(statement_);
    // Cleared so that a second finalize() does nothing and on() prepares anew.
    statement_ = nullptr;
}
