#include "app/UsersDatabase.h"

#include "app/AppGlobals.h"
#include "app/SqlStatement.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <string_view>

std::optional<std::string> usersDatabaseProblem(sqlite3* db)
{
    if (!db)
        return std::string("it did not open");
    Statement check = prepareStatement(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
        return std::string(databaseMessage(db));
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    std::string_view text = verdict ? reinterpret_cast<const char*>(verdict) : "no answer";
    if (text != "ok")
        return "damaged: " + std::string(text);
    Statement tables = prepareStatement(db, "SELECT count(*) FROM sqlite_master WHERE type='table'");
    if (!tables || sqlite3_step(tables.get()) != SQLITE_ROW)
        return std::string(databaseMessage(db));
    if (sqlite3_column_int(tables.get(), 0) == 0)
        return std::string("it holds no tables");
    return std::nullopt;
}

sqlite3* openCopyInMemory(const std::string& path)
{
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        engine::log("ERROR: Failed to open a database in memory with message '%s'.", databaseMessage(memory));
        sqlite3_close(memory);
        return nullptr;
    }
    sqlite3* source = nullptr;
    std::string problem;
    if (sqlite3_open_v2(path.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = databaseMessage(source);
    } else if (sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main"); !backup) {
        problem = databaseMessage(memory);
    } else {
        int stepped = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE)
            problem = sqlite3_errstr(stepped);
    }
    sqlite3_close(source);
    if (!problem.empty())
        engine::log("WARNING: Failed to copy %s into memory with message '%s'.", path.c_str(), problem.c_str());
    return memory;
}

void AppGlobals::ensureUsersDatabase()
{
    std::optional<std::string> problem = usersDatabaseProblem(usersDb_);
    if (!problem)
        return;
    engine::log(
        "WARNING: The users database cannot be used (%s); playing on a copy in memory: progress will not be kept.",
        problem->c_str());
    sqlite3_close_v2(usersDb_);
    usersDb_ = openCopyInMemory(engine::FileUtils::shared().fullPathForFilename("database/users.db"));
}
