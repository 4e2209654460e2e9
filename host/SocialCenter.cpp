/*
 * Forwards scores and achievements without keeping state: each call asks HostBridge::shared()
 * afresh, so it reaches whichever bridge is installed at that moment, and nothing is cached
 * between calls.
 */
#include "host/SocialCenter.h"

#include "host/HostBridge.h"

void SocialCenter::updateAchievement(const std::string& identifier, double percent, bool showsBanner)
{
    HostBridge::shared().updateAchievement(identifier, percent, showsBanner);
}

void SocialCenter::initScores()
{
    HostBridge::shared().initScores();
}

void SocialCenter::setScore(double score, double time, int mode)
{
    HostBridge::shared().setScore(score, time, mode);
}

double SocialCenter::getScore(int mode)
{
    return HostBridge::shared().getScore(mode);
}

double SocialCenter::getTime(int mode)
{
    return HostBridge::shared().getTime(mode);
}
