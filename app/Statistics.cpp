/*
 * Mirrors the statistics table in a map of names to numbers. Initialization first adds missing
 * rows and then loads them all; later reads come from the map alone. Writes change the map first
 * and then copy the value to its row with one update statement, shared by all instances. A value
 * raised only in memory is lost unless updateStatWithName() follows.
 */
#include "app/Statistics.h"

#include "app/SqlStatement.h"
#include "engine/base/Log.h"
#include "host/SocialCenter.h"

#include <sqlite3.h>

namespace {

// Prepared on first use and kept, since it runs for each value written.
SharedStatement updateStatistic("UPDATE statistics SET value=? WHERE name=?");

// Pairs a name with the SQL that adds its row; both must spell the name alike, or the row is found
// missing at every start.
struct TotalRow {
    const char* name;
    const char* insert;
};

// Names as existing users databases hold them: keep them so (docs/ARCHITECTURE.md).
constexpr TotalRow kTotalRows[] = {
    {"relax.total.count", "INSERT INTO statistics VALUES('relax.total.count', 0)"},
    {"challenge.total.count", "INSERT INTO statistics VALUES('challenge.total.count', 0)"},
    {"relax.total.time", "INSERT INTO statistics VALUES('relax.total.time', 0)"},
    {"challenge.total.time", "INSERT INTO statistics VALUES('challenge.total.time', 0)"},
    {"hints.count", "INSERT INTO statistics VALUES('hints.count', 0)"},
};

// Every stored statistic: those of the reset, in the order it writes them, then "moves.count".
constexpr const char* kStoredNames[] = {
    "relax.beginner.last.count",     "relax.intermediate.last.count",     "relax.advanced.last.count",
    "relax.expert.last.count",       "relax.beginner.count",              "relax.intermediate.count",
    "relax.advanced.count",          "relax.expert.count",                "challenge.beginner.last.count",
    "challenge.intermediate.last.count", "challenge.advanced.last.count", "challenge.expert.last.count",
    "challenge.beginner.count",      "challenge.intermediate.count",      "challenge.advanced.count",
    "challenge.expert.count",        "puzzlemaster.count",                "relax.total.count",
    "relax.total.time",              "challenge.total.count",             "challenge.total.time",
    "hints.count",
    "moves.count",
};
// Leaves out the last entry, so "moves.count" has to stay at the end of the list above or a reset
// would clear it and spare another.
constexpr std::span<const char* const> kResetNames(kStoredNames, std::size(kStoredNames) - 1);

}  // namespace

Statistics* Statistics::create()
{
    return engine::createAutoreleased(new Statistics, true);
}

Statistics::~Statistics()
{
    // The statement lives as long as the program, so without this it would keep the database
    // connection in use. Another instance simply has it prepared again.
    updateStatistic.finalize();
}

bool Statistics::initWithDatabase(sqlite3* db)
{
    db_ = db;
    // Runs before the select so that rows added here are loaded too.
    updateDBSchema();
    Statement select = prepareStatement(db_, "SELECT name,value FROM statistics");
    if (!select) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(db_));
        // Without a readable table the map stays empty and each value starts at 0.
        return true;
    }
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        // A NULL name is skipped, because a string cannot be built from a null pointer.
        if (const unsigned char* name = sqlite3_column_text(select.get(), 0))
            values_[reinterpret_cast<const char*>(name)] = sqlite3_column_double(select.get(), 1);
    }
    return true;
}

void Statistics::updateDBSchema()
{
    Statement query = prepareStatement(db_, "SELECT name,value FROM statistics WHERE name=?");
    if (!query)
        return;
    engine::log("Preparing statement...");
    for (const TotalRow& row : kTotalRows) {
        // SQLITE_STATIC makes no copy, which suits names that are string literals.
        sqlite3_bind_text(query.get(), 1, row.name, -1, SQLITE_STATIC);
        if (sqlite3_step(query.get()) != SQLITE_ROW) {
            engine::log("Updating %s...", row.name);
            Statement insert = prepareStatement(db_, row.insert);
            if (!insert || sqlite3_step(insert.get()) == SQLITE_ERROR)
                engine::log("Update schema error: %s", row.name);
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(query.get());
    }
}

double Statistics::valueForStat(const std::string& name)
{
    // The lookup inserts a missing name with 0, so even reading can grow the map.
    return values_[name];
}

void Statistics::increaseValueForStat(const std::string& name)
{
    values_[name] += 1;
}

void Statistics::increaseValueForStat(const std::string& name, bool persist)
{
    increaseValueForStat(name);
    if (persist)
        updateStatWithName(name);
}

void Statistics::setValue(double value, const std::string& name)
{
    values_[name] = value;
    updateStatWithName(name);
}

void Statistics::updateStatWithName(const std::string& name)
{
    sqlite3_stmt* update = updateStatistic.on(db_);
    if (!update) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(db_));
        return;
    }
    sqlite3_bind_double(update, 1, values_[name]);
    // SQLite takes its own copy here, because the binding outlives this call and `name` may not.
    sqlite3_bind_text(update, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    // An update that matches no row also ends in SQLITE_DONE, so a missing row is not logged.
    if (sqlite3_step(update) != SQLITE_DONE)
        engine::log("ERROR: Failed to write statistic %s with message '%s'.", name.c_str(), databaseMessage(db_));
    // Ends the statement, so that it holds no lock on the database and can be bound again.
    sqlite3_reset(update);
}

std::span<const char* const> Statistics::storedNames()
{
    return kStoredNames;
}

void Statistics::resetStats()
{
    // Each name is a separate UPDATE; outside a transaction that means 22 commits.
    for (const char* name : kResetNames)
        setValue(0, name);
    SocialCenter::setScore(0, 0, 0);
    SocialCenter::setScore(0, 0, 1);
}
