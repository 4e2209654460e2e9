/*
 * Checks how a player profile is read from the users database, changed in memory and written back,
 * and which profile the globals choose as current. Tests either load a profile directly by key or
 * let the globals initialize the profiles, then compare the getters with the rows read through a
 * separate connection. Changes stay in memory until updateDatabase is called. When the row, the
 * table or the whole database is missing, a default profile takes over and the calls on it must
 * still work.
 */
#include "app/AppGlobals.h"
#include "app/PlayerProfile.h"
#include "engine/base/RefPtr.h"
#include "persistence_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::RefPtr;
using Rows = std::vector<std::vector<std::string>>;

class ProfileTest : public PersistenceFixture {
protected:
    // Initialization is expected to succeed even when the key has no row, since the profile then
    // holds the defaults; tests rely on this to get a default profile.
    RefPtr<PlayerProfile> loadProfile(int pk)
    {
        RefPtr<PlayerProfile> profile = PlayerProfile::create();
        EXPECT_TRUE(profile->initWithPrimaryKey(pk, globals->getUsersDb()));
        return profile;
    }

    // The expected rows in the tests list their values in this column order. It puts the position
    // of mode 0 (pack1, puzzle1) before that of mode 1 (pack2, puzzle2).
    Rows profileRows() const { return usersRows("SELECT pk,name,mode,pack1,puzzle1,pack2,puzzle2,hintpoint FROM profiles"); }

    static void expectDefaults(const PlayerProfile* profile)
    {
        EXPECT_EQ(profile->getName(), "Player");
        EXPECT_EQ(profile->getMode(), 0u);
        EXPECT_EQ(profile->getCurrentPack(), 0u);
        EXPECT_EQ(profile->getCurrentPuzzle(), 0u);
        EXPECT_EQ(profile->getHintPoint(), 10);
    }
};

TEST_F(ProfileTest, TheRowIsReadAndEachModeKeepsItsOwnPosition)
{
    // After the mode 0 come two positions: pack 2, puzzle 17 for mode 0, and pack 3, puzzle 42 for
    // mode 1. The last value is the 6 hint points.
    openDatabases(std::string(kUsersSchema) + "INSERT INTO profiles VALUES(1, 'Ann', 0, 2, 17, 3, 42, 6);");
    RefPtr<PlayerProfile> profile = loadProfile(1);
    EXPECT_EQ(profile->getName(), "Ann");
    EXPECT_EQ(profile->getHintPoint(), 6);
    EXPECT_EQ(profile->getCurrentPack(), 2u);
    EXPECT_EQ(profile->getCurrentPuzzle(), 17u);

    profile->setMode(1);
    EXPECT_EQ(profile->getCurrentPack(), 3u);
    EXPECT_EQ(profile->getCurrentPuzzle(), 42u);
    // With mode 1 set, these change only the second position; the first must still be 2 and 17
    // once the mode goes back to 0.
    profile->setCurrentPack(1);
    profile->setCurrentPuzzle(99);

    profile->setMode(0);
    EXPECT_EQ(profile->getCurrentPack(), 2u) << "the Relax position is untouched";
    EXPECT_EQ(profile->getCurrentPuzzle(), 17u);
    EXPECT_EQ(profileRows(), (Rows{{"1", "Ann", "0", "2", "17", "3", "42", "6"}})) << "nothing is written before updateDatabase";

    profile->setMode(1);
    profile->addHintPoint();
    profile->updateDatabase();
    // One save carries everything: the mode, the second position changed to 1 and 99, the
    // untouched first position, and 6 + 1 = 7 hint points.
    EXPECT_EQ(profileRows(), (Rows{{"1", "Ann", "1", "2", "17", "1", "99", "7"}}));
}

TEST_F(ProfileTest, HintPointsNeverGoBelowZero)
{
    openDatabases(kUsersSchema);
    RefPtr<PlayerProfile> profile = loadProfile(1);
    struct Case {
        int set;
        int afterUse;
    };
    // The setter raises -3 to 0, and using a point at 0 leaves 0. useHintPoint returns what is
    // left after the use, so 3 gives 2.
    const Case cases[] = {{3, 2}, {1, 0}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        profile->setHintPoint(c.set);
        EXPECT_EQ(profile->getHintPoint(), c.set < 0 ? 0 : c.set) << c.set;
        EXPECT_EQ(profile->useHintPoint(), c.afterUse) << c.set;
        EXPECT_EQ(profile->getHintPoint(), c.afterUse) << c.set;
    }
}

TEST_F(ProfileTest, ARowThatCannotBeReadGivesTheDefaultProfileWhichWritesNoRow)
{
    // The only row has key 2 while key 1 is asked for. The save must neither insert a row 1 nor
    // touch Bob's.
    openDatabases(std::string(kUsersSchema) + "INSERT INTO profiles VALUES(2, 'Bob', 1, 1, 1, 1, 1, 1);");
    RefPtr<PlayerProfile> profile = loadProfile(1);
    expectDefaults(profile);
    profile->setHintPoint(4);
    profile->updateDatabase();
    EXPECT_EQ(profileRows(), (Rows{{"2", "Bob", "1", "1", "1", "1", "1", "1"}}));
}

TEST_F(ProfileTest, OddStoredValuesAreReadAsSaneOnes)
{
    // Mode 7 falls back to 0, so the first position applies and the pack is 2, not 3. The NULL
    // name becomes the default one, and -4 hint points become 0.
    openDatabases(std::string(kUsersSchema) + "INSERT INTO profiles VALUES(1, NULL, 7, 2, 5, 3, 9, -4);");
    RefPtr<PlayerProfile> profile = loadProfile(1);
    EXPECT_EQ(profile->getName(), "Player");
    EXPECT_EQ(profile->getMode(), 0u) << "a mode that is no game mode plays Relax";
    EXPECT_EQ(profile->getCurrentPack(), 2u);
    EXPECT_EQ(profile->getHintPoint(), 0);
    EXPECT_TRUE(logged("WARNING: Profile mode 7 is not a game mode; using Relax."));

    profile->setMode(4);
    EXPECT_EQ(profile->getMode(), 0u);
}

TEST_F(ProfileTest, TheCurrentProfileIsTheRowWithTheSmallestKey)
{
    // The larger key goes in first, so being inserted first cannot be what selects the profile.
    // Dan is in mode 0, which makes puzzle 8 of the first position the current one.
    openDatabases(std::string(kUsersSchema) + "INSERT INTO profiles VALUES(5, 'Eve', 1, 0, 0, 0, 0, 1);"
                                              "INSERT INTO profiles VALUES(2, 'Dan', 0, 1, 8, 0, 0, 3);");
    globals->initializePlayerProfiles();
    ASSERT_NE(globals->currentProfile(), nullptr);
    EXPECT_EQ(globals->currentProfile()->getPrimaryKey(), 2);
    EXPECT_EQ(globals->currentProfile()->getName(), "Dan");
    EXPECT_EQ(globals->currentProfile()->getCurrentPuzzle(), 8u);
    EXPECT_EQ(linesStartingWith({"Starting AppGlobals::initializePlayerProfiles", "Done AppGlobals::initializePlayerProfiles",
                                 "ERROR", "WARNING"}),
              (std::vector<std::string>{"Starting AppGlobals::initializePlayerProfiles()...",
                                        "Done AppGlobals::initializePlayerProfiles()"}));
}

TEST_F(ProfileTest, AnEmptyProfilesTableGetsTheDefaultProfileAsKeyOne)
{
    openDatabases(kUsersSchema);
    globals->initializePlayerProfiles();
    PlayerProfile* profile = globals->currentProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getPrimaryKey(), 1);
    expectDefaults(profile);
    EXPECT_EQ(profileRows(), (Rows{{"1", "Player", "0", "0", "0", "0", "0", "10"}}));
    // The text stops at the opening quote because the rest of the message comes from SQLite.
    EXPECT_TRUE(logged("ERROR: Failed to get profiles from database with message '"));
    EXPECT_TRUE(logged("WARNING: No profile in the database; inserting the default profile as pk 1."));

    // The inserted row must be tied to the profile in memory, so that a later save updates row 1.
    // In mode 1 the puzzle lands in puzzle2.
    profile->setMode(1);
    profile->setCurrentPuzzle(12);
    profile->updateDatabase();
    EXPECT_EQ(profileRows(), (Rows{{"1", "Player", "1", "0", "0", "0", "12", "10"}})) << "saving the profile keeps working";
}

TEST_F(ProfileTest, WithoutAProfilesTableTheDefaultProfilePlaysInMemory)
{
    // The database opens but has no profiles table, so reading and inserting both fail, and the
    // profile can exist in memory only.
    openDatabases("CREATE TABLE config(music INTEGER);");
    globals->initializePlayerProfiles();
    ASSERT_NE(globals->currentProfile(), nullptr);
    expectDefaults(globals->currentProfile());
    // Saving must fail softly here, since there is no table to write to.
    globals->currentProfile()->updateDatabase();
    EXPECT_TRUE(logged("ERROR: Failed to prepare statement with message 'no such table: profiles'."));
    EXPECT_TRUE(logged("WARNING: Playing with the default profile, which is not kept."));
    EXPECT_TRUE(logged("Done AppGlobals::initializePlayerProfiles()"));
}

TEST_F(ProfileTest, WithoutAUsersDatabaseEveryCallStillWorks)
{
    // No database was opened before this call. The profile code therefore meets a missing
    // connection, which it reports as 'no database', and not a missing table.
    globals->initializePlayerProfiles();
    ASSERT_NE(globals->currentProfile(), nullptr);
    expectDefaults(globals->currentProfile());
    globals->currentProfile()->updateDatabase();
    EXPECT_TRUE(logged("ERROR: Failed to prepare statement with message 'no database'."));
}
