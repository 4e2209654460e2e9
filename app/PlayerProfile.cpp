/*
 * Carries one player's name, mode, hint points and a pack and puzzle for each mode between memory
 * and a row of the profiles table. Loading takes the row or falls back to defaults; the setters
 * here change memory only, and updateDatabase writes all the columns back. Loading and updating
 * use two prepared statements shared by all profiles and finalised with the last one, so each use
 * has to reset its statement. Inserting prepares a statement of its own.
 */
#include "app/PlayerProfile.h"

#include "app/SqlStatement.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <climits>

namespace {

// Names as existing users databases hold them: keep them so (docs/ARCHITECTURE.md).
SharedStatement selectProfile("SELECT name,mode,pack1,puzzle1,pack2,puzzle2,hintpoint FROM profiles WHERE pk=?");
SharedStatement updateProfile(
    "UPDATE profiles SET name=?,mode=?,pack1=?,puzzle1=?,pack2=?,puzzle2=?,hintpoint=? WHERE pk=?");
// Profiles alive now, the possible users of the two shared statements.
int liveProfiles = 0;

constexpr unsigned kChallengeMode = 1;

}  // namespace

PlayerProfile* PlayerProfile::create()
{
    return engine::createAutoreleased(new PlayerProfile, true);
}

PlayerProfile::PlayerProfile()
{
    // Counted in the constructor, not when loading, so that it matches the destructor even for a
    // profile that never loads.
    ++liveProfiles;
}

PlayerProfile::~PlayerProfile()
{
    // A statement that is not finalised keeps sqlite3_close from closing its database, so the last
    // profile gives up both.
    if (--liveProfiles == 0) {
        selectProfile.finalize();
        updateProfile.finalize();
    }
}

// Returns true on every path: a missing row or a statement that cannot be prepared gives a default
// profile, not a failure.
bool PlayerProfile::initWithPrimaryKey(int pk, sqlite3* db)
{
    primaryKey_ = pk;
    db_ = db;
    sqlite3_stmt* select = selectProfile.on(db_);
    if (!select) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(db_));
        useDefaults();
        return true;
    }
    sqlite3_bind_int(select, 1, pk);
    if (sqlite3_step(select) == SQLITE_ROW) {
        // A null name in the row leaves name_ as it was.
        if (const unsigned char* name = sqlite3_column_text(select, 0))
            name_ = reinterpret_cast<const char*>(name);
        // Goes through the setter to be checked: a stored 7 becomes 0, and so does -1, which the
        // cast turns into a huge number.
        setMode(static_cast<unsigned>(sqlite3_column_int(select, 1)));
        pack_[0] = static_cast<unsigned>(sqlite3_column_int(select, 2));
        puzzle_[0] = static_cast<unsigned>(sqlite3_column_int(select, 3));
        pack_[1] = static_cast<unsigned>(sqlite3_column_int(select, 4));
        puzzle_[1] = static_cast<unsigned>(sqlite3_column_int(select, 5));
        setHintPoint(sqlite3_column_int(select, 6));
    } else {
        useDefaults();
    }
    // Left on its row, the shared statement would keep its read transaction open and refuse the
    // next bind. The name is already copied, as its pointer ends here.
    sqlite3_reset(select);
    return true;
}

void PlayerProfile::useDefaults()
{
    name_ = "Player";
    mode_ = 0;
    pack_[0] = pack_[1] = 0;
    puzzle_[0] = puzzle_[1] = 0;
    hintPoint_ = kDefaultHintPoints;
}

void PlayerProfile::updateDatabase()
{
    sqlite3_stmt* update = updateProfile.on(db_);
    if (!update) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(db_));
        return;
    }
    // SQLITE_TRANSIENT makes SQLite copy the text; the shared statement can outlive this profile
    // and its name_.
    sqlite3_bind_text(update, 1, name_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(update, 2, static_cast<int>(mode_));
    sqlite3_bind_int(update, 3, static_cast<int>(pack_[0]));
    sqlite3_bind_int(update, 4, static_cast<int>(puzzle_[0]));
    sqlite3_bind_int(update, 5, static_cast<int>(pack_[1]));
    sqlite3_bind_int(update, 6, static_cast<int>(puzzle_[1]));
    sqlite3_bind_int(update, 7, hintPoint_);
    sqlite3_bind_int(update, 8, primaryKey_);
    // An UPDATE that matches no row also ends in SQLITE_DONE, so this line reports only statements
    // that failed to run.
    if (sqlite3_step(update) != SQLITE_DONE)
        engine::log("ERROR: Failed to update profile %d with message '%s'.", primaryKey_, databaseMessage(db_));
    sqlite3_reset(update);
}

PlayerProfile* PlayerProfile::insertDefaultProfile(sqlite3* db)
{
    engine::log("WARNING: No profile in the database; inserting the default profile as pk 1.");
    // Apart from the key and the database, the row gets the values a new object starts with.
    PlayerProfile* profile = new PlayerProfile;
    profile->primaryKey_ = kDefaultPrimaryKey;
    profile->db_ = db;
    return engine::createAutoreleased(profile, profile->insertIntoDatabase());
}

bool PlayerProfile::insertIntoDatabase()
{
    Statement insert = prepareStatement(
        db_, "INSERT INTO profiles(pk,name,mode,pack1,puzzle1,pack2,puzzle2,hintpoint) VALUES(?,?,?,?,?,?,?,?)");
    // A failed prepare and a failed step both end at the error line below.
    if (insert) {
        sqlite3_bind_int(insert.get(), 1, primaryKey_);
        sqlite3_bind_text(insert.get(), 2, name_.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert.get(), 3, static_cast<int>(mode_));
        sqlite3_bind_int(insert.get(), 4, static_cast<int>(pack_[0]));
        sqlite3_bind_int(insert.get(), 5, static_cast<int>(puzzle_[0]));
        sqlite3_bind_int(insert.get(), 6, static_cast<int>(pack_[1]));
        sqlite3_bind_int(insert.get(), 7, static_cast<int>(puzzle_[1]));
        sqlite3_bind_int(insert.get(), 8, hintPoint_);
        if (sqlite3_step(insert.get()) == SQLITE_DONE)
            return true;
    }
    engine::log("ERROR: Failed to insert profile %d with message '%s'.", primaryKey_, databaseMessage(db_));
    return false;
}

void PlayerProfile::setMode(unsigned mode)
{
    if (mode > kChallengeMode) {
        engine::log("WARNING: Profile mode %u is not a game mode; using Relax.", mode);
        mode = 0;
    }
    mode_ = mode;
}

void PlayerProfile::setHintPoint(int points)
{
    hintPoint_ = points < 0 ? 0 : points;
}

void PlayerProfile::addHintPoint()
{
    // Stops at INT_MAX, since overflowing a signed int is undefined.
    if (hintPoint_ < INT_MAX)
        ++hintPoint_;
}

int PlayerProfile::useHintPoint()
{
    // Returns what is left, so 0 follows both from spending the last point and from having none; a
    // caller that must tell them apart looks at the count first.
    hintPoint_ = hintPoint_ > 0 ? hintPoint_ - 1 : 0;
    return hintPoint_;
}
