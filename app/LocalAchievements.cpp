/*
 * Keeps the reached achievements in a map that mirrors a database table. Initialising creates the
 * table and then loads its rows; a new report goes into the map first and into the table second.
 * Lookups ask the map alone, so a failed write changes no answer during the run. Score and time
 * totals are not held here but read from the statistics by a composed name.
 */
#include "app/LocalAchievements.h"

#include "app/SqlStatement.h"
#include "app/Statistics.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <ctime>

LocalAchievements* LocalAchievements::create(sqlite3* db, Statistics* statistics)
{
    auto* keeper = new LocalAchievements();
    return engine::createAutoreleased(keeper, keeper->initWithDatabase(db, statistics));
}

bool LocalAchievements::initWithDatabase(sqlite3* db, Statistics* statistics)
{
    db_ = db;
    statistics_ = statistics;
    // The table comes first: on a new database the select in load could not be prepared without
    // it.
    createTable();
    load();
    return true;
}

void LocalAchievements::createTable()
{
    const char* sql = "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY NOT NULL, reached INTEGER NOT NULL)";
    if (!db_ || sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        engine::log("Achievements: no table (%s); reached achievements are kept for this run only",
                    databaseMessage(db_));
}

void LocalAchievements::load()
{
    Statement select = prepareStatement(db_, "SELECT id,reached FROM achievements");
    if (!select)
        return;
    // A null id cannot become a string key, so such a row is skipped.
    while (sqlite3_step(select.get()) == SQLITE_ROW)
        if (const unsigned char* id = sqlite3_column_text(select.get(), 0))
            reached_[reinterpret_cast<const char*>(id)] = sqlite3_column_int64(select.get(), 1);
}

void LocalAchievements::achievementReached(const std::string& identifier)
{
    // The map decides what is new, so a repeated report keeps the first time and writes nothing.
    if (identifier.empty() || reached_.count(identifier))
        return;
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    reached_[identifier] = now;
    engine::log("Achievement %s reached", identifier.c_str());
    // A row already stored under this id keeps its time; the ignored insert still ends in
    // SQLITE_DONE and counts as written.
    Statement insert = prepareStatement(db_, "INSERT OR IGNORE INTO achievements VALUES(?,?)");
    bool written = false;
    if (insert) {
        sqlite3_bind_text(insert.get(), 1, identifier.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert.get(), 2, now);
        written = sqlite3_step(insert.get()) == SQLITE_DONE;
    }
    if (!written)
        engine::log("ERROR: Failed to keep achievement %s with message '%s'.", identifier.c_str(),
                    databaseMessage(db_));
}

double LocalAchievements::statistic(int mode, const char* what)
{
    if (!statistics_ || mode < 0 || mode > 1)
        return 0.0;
    // Mode 1 with "time" asks for "challenge.total.time".
    return statistics_->valueForStat(std::string(mode == 0 ? "relax" : "challenge") + ".total." + what);
}

double LocalAchievements::scoreOf(int mode)
{
    return statistic(mode, "count");
}

double LocalAchievements::timeOf(int mode)
{
    return statistic(mode, "time");
}

std::optional<int64_t> LocalAchievements::reachedAt(const std::string& identifier) const
{
    auto found = reached_.find(identifier);
    if (found == reached_.end())
        return std::nullopt;
    return found->second;
}
