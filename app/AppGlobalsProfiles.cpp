/*
 * Chooses the player's profile and keeps it as the single element of profiles_, which
 * currentProfile() hands out. Three sources are tried in turn: the row with the smallest key, a
 * default row inserted into an empty table, and a default object that lives only in memory.
 */
#include "app/AppGlobals.h"
#include "app/SqlStatement.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

PlayerProfile* AppGlobals::currentProfile() const
{
    return profiles_.empty() ? nullptr : profiles_.front().get();
}

void AppGlobals::initializePlayerProfiles()
{
    engine::log("Starting AppGlobals::initializePlayerProfiles()...");
    profiles_.clear();
    Statement select = prepareStatement(usersDb_, "SELECT pk FROM profiles ORDER BY pk ASC LIMIT 5");
    if (!select) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(usersDb_));
    } else {
        int result = sqlite3_step(select.get());
        if (result == SQLITE_ROW) {
            PlayerProfile* profile = PlayerProfile::create();
            profile->initWithPrimaryKey(sqlite3_column_int(select.get(), 0), usersDb_);
            profiles_.emplace_back(profile);
        } else {
            engine::log("ERROR: Failed to get profiles from database with message '%s'.", databaseMessage(usersDb_));
            // Finalizes the finished read before the insert below writes to the same table. The
            // step's result was saved in a variable, so it outlives the statement.
            select.reset();
            // Only a truly empty table gets a new row; after a read error the in-memory default
            // below takes over.
            if (result == SQLITE_DONE) {
                if (PlayerProfile* profile = PlayerProfile::insertDefaultProfile(usersDb_))
                    profiles_.emplace_back(profile);
            }
        }
    }
    if (profiles_.empty()) {
        engine::log("WARNING: Playing with the default profile, which is not kept.");
        PlayerProfile* profile = PlayerProfile::create();
        profile->initWithPrimaryKey(PlayerProfile::kDefaultPrimaryKey, usersDb_);
        profiles_.emplace_back(profile);
    }
    engine::log("Done AppGlobals::initializePlayerProfiles()");
}
