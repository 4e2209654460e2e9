/*
 * Small helpers for SQLite connections and the files behind them: logging a size, opening with a
 * lock wait, and telling whether writes reach a disk file. A handle returned by openDatabase
 * belongs to the caller, who must close it.
 */
#include "app/DatabaseFiles.h"

#include "engine/base/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The size from seeking to the end of the file opened for reading.
std::optional<long> measureFile(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    struct stat status;
    // A directory can often be opened for reading too, so the type is checked, and on the open
    // stream rather than the path, so the file tested is the one measured.
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return std::nullopt;
    long size = std::ftell(file.get());
    return size < 0 ? std::nullopt : std::optional<long>(size);
}

}  // namespace

void logDatabaseFileSize(const char* label, const std::string& path)
{
    if (std::optional<long> size = measureFile(path))
        engine::log("%s database file size: %ld bytes", label, *size);
    else
        engine::log("%s database file size: unreadable", label);
}

void waitOnLocks(sqlite3* db)
{
    if (db)
        sqlite3_busy_timeout(db, kDatabaseBusyMilliseconds);
}

sqlite3* openDatabase(const std::string& path, int flags, const char* name)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        waitOnLocks(db);
        return db;
    }
    // SQLite usually hands back a handle even when opening fails. It holds the message, so it is
    // closed only after logging; closing null does nothing.
    engine::log("Failed to open %s database with message '%s'.", name, sqlite3_errmsg(db));
    sqlite3_close(db);
    return nullptr;
}

bool isPersistent(sqlite3* db)
{
    if (!db)
        return false;
    const char* file = sqlite3_db_filename(db, "main");
    // A database in memory or a temporary one has a null or empty file name. The read-only query
    // gives 1 for read-only and 0 for writable.
    return file && *file && sqlite3_db_readonly(db, "main") == 0;
}
