#include "host/SocialCenter.h"

#include "host/AchievementKeeper.h"

void SocialCenter::updateAchievement(const std::string& identifier, double percent, bool)
{
    AchievementKeeper* keeper = AchievementKeeper::shared();
    if (keeper && percent >= 100.0)
        keeper->achievementReached(identifier);
}

void SocialCenter::initScores() {}

// The keeper reads the totals back from where the game stores them next to this call.
void SocialCenter::setScore(double, double, int) {}

double SocialCenter::getScore(int mode)
{
    AchievementKeeper* keeper = AchievementKeeper::shared();
    return keeper ? keeper->scoreOf(mode) : 0.0;
}

double SocialCenter::getTime(int mode)
{
    AchievementKeeper* keeper = AchievementKeeper::shared();
    return keeper ? keeper->timeOf(mode) : 0.0;
}
