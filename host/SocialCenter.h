#pragma once

#include <string>

// The achievements and scores front of the game. No service stands behind it: a fully reached
// achievement goes to the shared AchievementKeeper, and the totals are the keeper's (0 without
// one).
class SocialCenter {
public:
    SocialCenter() = delete;

    static void updateAchievement(const std::string& identifier, double percent, bool showsBanner);
    static void initScores();
    static void setScore(double score, double time, int mode);
    static double getScore(int mode);
    static double getTime(int mode);
};
