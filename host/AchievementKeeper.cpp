/*
 * Holds one process-wide pointer to the keeper, null until set and replaceable later.
 */
#include "host/AchievementKeeper.h"

namespace {

AchievementKeeper* sharedKeeper = nullptr;

}  // namespace

void AchievementKeeper::setShared(AchievementKeeper* keeper)
{
    sharedKeeper = keeper;
}

AchievementKeeper* AchievementKeeper::shared()
{
    return sharedKeeper;
}
