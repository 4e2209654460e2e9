#pragma once

#include <string>

// The achievements and scores front of the game: each call goes to the installed HostBridge.
class SocialCenter {
public:
    SocialCenter() = delete;

    static void updateAchievement(const std::string& identifier, double percent, bool showsBanner);
    static void initScores();
    static void setScore(double score, double time, int mode);
    static double getScore(int mode);
    static double getTime(int mode);
};
