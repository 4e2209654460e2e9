#pragma once

#include <string>

// The achievements and scores front of the game. No service stands behind it: reports are
// dropped and the stored totals read 0.
class SocialCenter {
public:
    SocialCenter() = delete;

    static void updateAchievement(const std::string& identifier, double percent, bool showsBanner);
    static void initScores();
    static void setScore(double score, double time, int mode);
    static double getScore(int mode);
    static double getTime(int mode);
};
