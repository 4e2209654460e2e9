/*
 * Supplies the installed host or a default one, and the default achievement and score calls, which
 * fall back on the shared keeper.
 */
#include "host/HostBridge.h"

#include "host/AchievementKeeper.h"

namespace {

HostBridge*& installedHost()
{
    static HostBridge* host = nullptr;
    return host;
}

}  // namespace

HostBridge& HostBridge::shared()
{
    // A plain base object, so callers get a usable reference even when no host is installed.
    static HostBridge withoutCalls;
    HostBridge* host = installedHost();
    return host ? *host : withoutCalls;
}

void HostBridge::setShared(HostBridge* host)
{
    installedHost() = host;
}

void HostBridge::updateAchievement(const std::string& identifier, double percent, bool)
{
    AchievementKeeper* keeper = AchievementKeeper::shared();
    // Partial progress is dropped: 99.9 reports nothing, 100 reports the achievement.
    if (keeper && percent >= 100.0)
        keeper->achievementReached(identifier);
}

// Without a score service the keeper reads the totals back from where the game stores them.
double HostBridge::getScore(int mode)
{
    AchievementKeeper* keeper = AchievementKeeper::shared();
    return keeper ? keeper->scoreOf(mode) : 0.0;
}

double HostBridge::getTime(int mode)
{
    AchievementKeeper* keeper = AchievementKeeper::shared();
    return keeper ? keeper->timeOf(mode) : 0.0;
}
