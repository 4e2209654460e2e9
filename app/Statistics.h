#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <span>
#include <string>

struct sqlite3;

// The named counts of the users database's `statistics` table ("relax.beginner.count",
// "moves.count", ...), mirrored in memory. A name that has not been read counts 0. Every change is
// written at once except "moves.count", which the game writes when a puzzle is solved. Main thread
// only.
class Statistics : public engine::Ref {
public:
    static Statistics* create();

    // Brings the table up to date and reads every row. Always true.
    bool initWithDatabase(sqlite3* db);
    // Inserts the four totals ("relax.total.count", "challenge.total.count", "relax.total.time",
    // "challenge.total.time") and the count of hints used ("hints.count") with value 0 when their
    // rows are missing.
    void updateDBSchema();

    // The value; a name not yet known is added with 0.
    double valueForStat(const std::string& name);
    // Adds 1 in memory only.
    void increaseValueForStat(const std::string& name);
    // Adds 1, and writes the value when `persist` is set.
    void increaseValueForStat(const std::string& name, bool persist);
    // Sets the value and writes it.
    void setValue(double value, const std::string& name);
    // Writes the in-memory value to the name's row (a name without a row changes nothing).
    void updateStatWithName(const std::string& name);
    // Sets every statistic but "moves.count" to 0 (the hints used too), writing each, and clears
    // the score fronts.
    void resetStats();
    // The names of every row the shipped users database holds, "moves.count" last.
    static std::span<const char* const> storedNames();

protected:
    // Finalizes the shared update statement.
    ~Statistics() override;

private:
    Statistics() = default;

    sqlite3* db_ = nullptr;
    std::map<std::string, double> values_;
};
