/*
 * Defines the SocialCenter members so that reports land in two lists shared by the whole process,
 * which tests read and empty with clear().
 */
#include "game/support/RecordingSocialCenter.h"

#include "host/SocialCenter.h"

namespace recording_social_center {

std::vector<std::string>& achievements()
{
    static std::vector<std::string> reported;
    return reported;
}

std::vector<Score>& scores()
{
    static std::vector<Score> set;
    return set;
}

void clear()
{
    achievements().clear();
    scores().clear();
}

}  // namespace recording_social_center

// Keeps the identifier alone; a repeated report adds another entry.
void SocialCenter::updateAchievement(const std::string& identifier, double percent, bool showsBanner)
{
    recording_social_center::achievements().push_back(identifier);
}

void SocialCenter::initScores() {}

void SocialCenter::setScore(double score, double time, int mode)
{
    recording_social_center::scores().push_back({score, time, mode});
}

// Returns zero whatever setScore has recorded.
double SocialCenter::getScore(int mode)
{
    return 0.0;
}

double SocialCenter::getTime(int mode)
{
    return 0.0;
}
