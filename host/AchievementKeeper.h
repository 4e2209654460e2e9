#pragma once

#include <string>

// Keeps what the game reports to SocialCenter when the host has no achievement service (the calls
// HostBridge has of its own): the achievements reached, and the totals the score calls read back. The keeper is not owned; with
// none set the reports are dropped and the totals read 0.
class AchievementKeeper {
public:
    virtual ~AchievementKeeper() = default;

    virtual void achievementReached(const std::string& identifier) = 0;
    // The solved-puzzle count and time kept for a mode (0 Relax, 1 Challenge).
    virtual double scoreOf(int mode) = 0;
    virtual double timeOf(int mode) = 0;

    static void setShared(AchievementKeeper* keeper);
    static AchievementKeeper* shared();
};
