#pragma once

#include "app/PlayerProfile.h"
#include "engine/base/RefPtr.h"

#include <vector>

struct sqlite3;

// The player's profile as the users database holds it. Main thread only.
class PlayerProfiles {
public:
    // Null only before load.
    PlayerProfile* current() const { return profiles_.empty() ? nullptr : profiles_.front().get(); }

    // The profile row with the smallest pk becomes the current profile. A table without rows gets
    // the default profile inserted as pk 1; a table that cannot be read, or an insert that fails,
    // leaves the default profile in memory, so there is a current profile afterwards.
    void load(sqlite3* usersDb);
    void clear() { profiles_.clear(); }

    // Both modes of the current profile back on the first puzzle, its hint points topped up to 10,
    // written.
    void restartFromTheFirstPuzzles();

private:
    // At most one: the current profile.
    std::vector<engine::RefPtr<PlayerProfile>> profiles_;
};
