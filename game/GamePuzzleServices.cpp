/*
 * Passes the puzzle's requests on to the application's puzzle database, sounds and statistics and
 * to SocialCenter; the one thing it holds itself is the switch that decides whether statistics are
 * counted.
 */
#include "game/GamePuzzleServices.h"

#include "app/AppGlobals.h"
#include "host/SocialCenter.h"

GamePuzzleServices& GamePuzzleServices::shared()
{
    static GamePuzzleServices services;
    return services;
}

std::optional<StoredPuzzle> GamePuzzleServices::storedPuzzle(int puzzle, int pack)
{
    return readStoredPuzzle(AppGlobals::sharedAppGlobals()->getPuzzlesDb(), puzzle, pack);
}

bool GamePuzzleServices::playSound(const std::string& name)
{
    return AppGlobals::sharedAppGlobals()->playSound(name);
}

void GamePuzzleServices::increaseValueForStat(const std::string& name)
{
    if (!countsStatistics_)
        return;
    if (Statistics* statistics = AppGlobals::sharedAppGlobals()->getStatistics())
        statistics->increaseValueForStat(name);
}

double GamePuzzleServices::valueForStat(const std::string& name)
{
    Statistics* statistics = AppGlobals::sharedAppGlobals()->getStatistics();
    // The counting switch holds back increases alone; a value is read either way, and is 0 when
    // there are no statistics.
    return statistics ? statistics->valueForStat(name) : 0;
}

void GamePuzzleServices::updateAchievement(const std::string& identifier, double percent, bool show)
{
    SocialCenter::updateAchievement(identifier, percent, show);
}
