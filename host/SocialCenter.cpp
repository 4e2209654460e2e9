#include "host/SocialCenter.h"

void SocialCenter::updateAchievement(const std::string& identifier, double percent, bool showsBanner) {}

void SocialCenter::initScores() {}

void SocialCenter::setScore(double score, double time, int mode) {}

double SocialCenter::getScore(int mode)
{
    return 0.0;
}

double SocialCenter::getTime(int mode)
{
    return 0.0;
}
