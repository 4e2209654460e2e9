/*
 * Ends each load with one profile in memory, whatever the users table answers; the restart then
 * changes that same profile and writes it back.
 */
#include "app/PlayerProfiles.h"

#include "app/SqlStatement.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

void PlayerProfiles::load(sqlite3* usersDb)
{
    profiles_.clear();
    Statement select = prepareStatement(usersDb, "SELECT pk FROM profiles ORDER BY pk ASC LIMIT 5");
    if (!select) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(usersDb));
    } else {
        int result = sqlite3_step(select.get());
        if (result == SQLITE_ROW) {
            PlayerProfile* profile = PlayerProfile::create();
            profile->initWithPrimaryKey(sqlite3_column_int(select.get(), 0), usersDb);
            profiles_.emplace_back(profile);
        } else {
            // An empty table (SQLITE_DONE) is logged here too. The message is taken before the
            // statement is released, and the statement is released before the insert below;
            // results other than SQLITE_DONE fall through to the profile kept in memory.
            engine::log("ERROR: Failed to get profiles from database with message '%s'.", databaseMessage(usersDb));
            select.reset();
            if (result == SQLITE_DONE) {
                if (PlayerProfile* profile = PlayerProfile::insertDefaultProfile(usersDb))
                    profiles_.emplace_back(profile);
            }
        }
    }
    if (profiles_.empty()) {
        engine::log("WARNING: Playing with the default profile, which is not kept.");
        PlayerProfile* profile = PlayerProfile::create();
        profile->initWithPrimaryKey(PlayerProfile::kDefaultPrimaryKey, usersDb);
        profiles_.emplace_back(profile);
    }
}

void PlayerProfiles::restartFromTheFirstPuzzles()
{
    PlayerProfile* profile = current();
    if (!profile)
        return;
    // The position setters reach the current mode only, so each pass switches the mode first.
    // Challenge comes last and is therefore the mode that gets written.
    for (unsigned mode : {0u, 1u}) {
        profile->setMode(mode);
        profile->setCurrentPack(0);
        profile->setCurrentPuzzle(0);
    }
    if (profile->getHintPoint() <= 9)
        profile->setHintPoint(10);
    profile->updateDatabase();
}
