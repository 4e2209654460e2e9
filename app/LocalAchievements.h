#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "host/AchievementKeeper.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class Statistics;
struct sqlite3;

// The achievements the player has reached, each with the moment it was first reached, kept in the
// users database's `achievements` table (id TEXT PRIMARY KEY, reached INTEGER: seconds since
// 1970 UTC), which it creates when missing. A database that cannot be written keeps them in memory
// for the run (logged). The score totals are the statistics "relax.total.count",
// "relax.total.time", "challenge.total.count" and "challenge.total.time". Main thread only.
class LocalAchievements : public engine::Ref, public AchievementKeeper {
public:
    static LocalAchievements* create(sqlite3* db, Statistics* statistics);
    // Reads what the table holds. Always true.
    bool initWithDatabase(sqlite3* db, Statistics* statistics);

    // Keeps the first moment only; later reports of the same achievement change nothing.
    void achievementReached(const std::string& identifier) override;
    double scoreOf(int mode) override;
    double timeOf(int mode) override;

    // When the achievement was first reached, in seconds since 1970 UTC; none when it was not.
    std::optional<int64_t> reachedAt(const std::string& identifier) const;
    size_t reachedCount() const { return reached_.size(); }

private:
    LocalAchievements() = default;
    void createTable();
    void load();
    double statistic(int mode, const char* what);

    sqlite3* db_ = nullptr;
    engine::RefPtr<Statistics> statistics_;
    std::map<std::string, int64_t> reached_;
};
