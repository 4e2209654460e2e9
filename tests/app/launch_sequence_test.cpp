/*
 * Runs the launch from the head through the data steps and checks the order of the steps, the
 * state they leave in AppGlobals and what reaches the disk. Each test prepares databases, old save
 * files or record files, calls launch(), and then reads the configuration, profile, statistics and
 * log. Many cases concern a users database that is missing, damaged or out of reach: the launch
 * must still end with usable objects and must report that progress is not kept. A second run is
 * imitated by replacing globals with a fresh instance while the files stay on disk.
 */
#include "app/AppGlobals.h"
#include "app/LaunchHead.h"
#include "app/LaunchSequence.h"
#include "app/dummy_audio.h"
#include "app/persistence_fixture.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::Director;

namespace {

// The last number of each row is the pack's puzzle count, kept small: pack 0 has puzzles 0 to 2
// and pack 3 has just puzzle 0.
const char* const kPuzzlesSql = "CREATE TABLE packs(pack INTEGER, name TEXT, puzzles INTEGER);"
                                "INSERT INTO packs VALUES(0, 'Beginner', 3), (1, 'Intermediate', 2),"
                                " (2, 'Advanced', 2), (3, 'Expert', 1);";

std::string usersSql(const std::string& rows)
{
    return std::string(kUsersSchema) + rows;
}

// The values are music, sound, theme, the two tutorial flags and the theme count. Sound 1 and
// theme 0 equal the defaults, so tests that must tell a stored value from a default use other
// rows.
const std::string kConfigRow = "INSERT INTO config VALUES(1, 1, 0, 1, 1, 3);";
// The values are key, name, mode, then pack and puzzle for Relax, pack and puzzle for Challenge,
// and last the hint points.
const std::string kProfileRow = "INSERT INTO profiles VALUES(1, 'Player', 0, 0, 0, 0, 0, 10);";

// The lines of the launch steps themselves, without what the objects log inside their steps.
const std::vector<std::string> kStepPrefixes = {"Starting initialize", "Done initialize", "Starting AppGlobals::",
                                                "Done AppGlobals::",   "game.sav backup", "game.cfg backup"};

}  // namespace

class LaunchSequenceTest : public PersistenceFixture {
protected:
    // Takes the full SQL for the users database, so a test can leave out a row and see how the
    // launch copes.
    void writeDatabases(const std::string& users)
    {
        makeDatabase(usersPath(), users);
        makeDatabase(puzzlesPath(), kPuzzlesSql);
    }

    // The launch's head and its data steps, as the launch runs them.
    void launch()
    {
        runLaunchHead(globals.get());
        runLaunchSequence(globals.get());
    }

    // Every screen relies on these once the launch is over.
    void expectTheGameCanStart() const
    {
        // The puzzles database is not asked for here, since its handle may be null after a launch
        // that still counts as complete.
        EXPECT_NE(globals->getConfig(), nullptr);
        EXPECT_NE(globals->currentProfile(), nullptr);
        EXPECT_NE(globals->getStatistics(), nullptr);
    }

    // The launch preloads sounds, so the dummy driver must be in place before a test body runs. As
    // a member of the derived fixture it is built after the base fixture and destroyed before it,
    // which closes the effect player while the base's files and globals still exist.
    DummyAudio audio;
};

TEST_F(LaunchSequenceTest, TheLaunchRunsEveryStepLoggedInOrder)
{
    writeDatabases(usersSql(kConfigRow + kProfileRow));
    launch();
    expectTheGameCanStart();
    // The prefixes also cover the two backup lines of the save import. Their absence from this
    // list shows that nothing is imported when there are no old files.
    EXPECT_EQ(linesStartingWith(kStepPrefixes), (std::vector<std::string>{
                                                    "Starting initializeDatabase()...",
                                                    "Done initializeDatabase()",
                                                    "Starting initializeConfiguration()...",
                                                    "Done initializeConfiguration()",
                                                    "Starting AppGlobals::initializePlayerProfiles()...",
                                                    "Done AppGlobals::initializePlayerProfiles()",
                                                    "Starting AppGlobals::initializePuzzlePacks()...",
                                                    "Done AppGlobals::initializePuzzlePacks()",
                                                    "Starting initializeStatistics()...",
                                                    "Done initializeStatistics...",
                                                    "Starting AppGlobals::preLoadSounds()...",
                                                    "Done AppGlobals::preLoadSounds()...",
                                                }));
    EXPECT_FALSE(logged("progress will not be kept"));
}

TEST_F(LaunchSequenceTest, WithoutAConfigurationRowTheLaunchUsesTheDefaultTheme)
{
    resources.write("sound/click_PB.mp3", "");
    // The config table exists but holds no row, so the launch has to insert one before it reads
    // the settings.
    writeDatabases(usersSql(kProfileRow));
    launch();
    expectTheGameCanStart();
    Config* config = globals->getConfig();
    EXPECT_EQ(config->getTheme(), 0);
    EXPECT_EQ(config->getSound(), 1u);
    EXPECT_TRUE(logged("Users database: inserted the missing config row with the default settings"));
    EXPECT_FALSE(logged("WARNING: Failed to get config from database")) << "the inserted row is read";
    config->setSound(0);
    config->updateDatabase();
    // An SQL UPDATE on an empty table succeeds and changes nothing, so the row is read back to
    // prove that the setting was stored.
    EXPECT_EQ(usersRows("SELECT sound FROM config"), (std::vector<std::vector<std::string>>{{"0"}}))
        << "a setting is kept in the inserted row";
    // Theme numbers start at 0 and the sheet names at 01, so theme 0 asks for "theme01".
    EXPECT_TRUE(logged("theme01-0.plist")) << "the default theme's sheets were asked for";
    EXPECT_TRUE(logged("sound/touched_PB.mp3")) << "the default theme's sounds were preloaded";
}

// The host could not replace a damaged users database: the game plays on a copy of the shipped
// one in memory, and the damaged file is left as it is.
TEST_F(LaunchSequenceTest, AUsersDatabaseThatIsNoDatabaseGivesWayToACopyInMemory)
{
    fs::create_directories(resources.file("database"));
    // Theme 2, sound 0 and 4 hint points all differ from the defaults of 0, 1 and 10, so the
    // checks below can tell the shipped copy from a set of built-in defaults.
    makeDatabase(resources.file("database/users.db"),
                 usersSql("INSERT INTO config VALUES(1, 0, 2, 1, 1, 3);"
                          "INSERT INTO profiles VALUES(1, 'Player', 1, 0, 0, 2, 7, 4);"));
    makeDatabase(puzzlesPath(), kPuzzlesSql);
    provideThemeSheets(2);
    const std::string damaged = "this file has been overwritten by something else";
    data.write("db/users.db", damaged);

    launch();
    expectTheGameCanStart();
    EXPECT_TRUE(logged("WARNING: The users database cannot be used (file is not a database); playing on a copy "
                       "in memory: progress will not be kept."));
    EXPECT_EQ(globals->getConfig()->getTheme(), 2) << "the shipped configuration";
    EXPECT_EQ(globals->getConfig()->getSound(), 0u);
    PlayerProfile* profile = globals->currentProfile();
    EXPECT_EQ(profile->getHintPoint(), 4);
    // The profile's mode is 1, Challenge, so the current puzzle is the second position, 7, and not
    // the Relax puzzle 0.
    EXPECT_EQ(profile->getCurrentPuzzle(), 7u);

    // These writes go to the copy in memory. The damaged file must keep its exact bytes.
    profile->setHintPoint(9);
    profile->updateDatabase();
    globals->getStatistics()->setValue(3, "relax.beginner.count");
    // The temporary stream lives until the end of the full expression, so its buffer is still
    // valid while the string is built from it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(usersPath()).rdbuf()), {}), damaged);
}

TEST_F(LaunchSequenceTest, WithNoUsableUsersDatabaseAtAllTheLaunchStillEndsWithEverything)
{
    struct Case {
        const char* what;
        std::string databasePath;              // the host's directory
        std::optional<std::string> usersFile;  // what users.db holds there
    };
    // In the last case no file is written. The users.db of the case before it is still on disk,
    // but the host's path points elsewhere.
    const Case cases[] = {
        {"a damaged file and nothing shipped", databaseDirectory(), "not a database"},
        {"an empty file", databaseDirectory(), ""},
        {"a directory that does not exist", data.path() + "/no/such/dir/", std::nullopt},
    };
    makeDatabase(puzzlesPath(), kPuzzlesSql);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own globals and an empty log; otherwise objects or messages from the
        // case before could satisfy the checks.
        globals = FreshAppGlobals::make();
        logLines.clear();
        if (c.usersFile)
            data.write("db/users.db", *c.usersFile);
        host.databasePath = c.databasePath;
        launch();
        expectTheGameCanStart();
        EXPECT_TRUE(logged("progress will not be kept"));
        // With nothing to copy from, the values are the defaults: sound on, 10 hint points and a
        // count of 0.
        EXPECT_EQ(globals->getConfig()->getSound(), 1u);
        EXPECT_EQ(globals->currentProfile()->getHintPoint(), 10);
        EXPECT_EQ(globals->getStatistics()->valueForStat("relax.beginner.count"), 0);
    }
}

TEST_F(LaunchSequenceTest, TheOlderVersionsSavesAreImportedBeforeTheConfigurationAndProfileAreRead)
{
    writeDatabases(usersSql(kConfigRow + kProfileRow));
    // The words are mode 1, pack 0 for both modes, Relax puzzle 17 and Challenge puzzle 42. In the
    // config file, byte 1 is the sound and byte 3 the theme.
    writeFile("files/game.sav", words({1, 0, 0, 17, 42}));
    writeFile("files/game.cfg", {1, 0, 0, 1});
    provideThemeSheets(1);
    launch();
    expectTheGameCanStart();
    std::vector<std::string> steps = linesStartingWith(kStepPrefixes);
    // The size is asserted before indexing. Entries 0 and 1 are the start and end of the database
    // step, so the import sits between opening the databases and reading the configuration.
    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(steps[2], "game.sav backup");
    EXPECT_EQ(steps[3], "game.cfg backup");
    EXPECT_EQ(steps[4], "Starting initializeConfiguration()...");
    // The config row held theme 0 and sound 1, so theme 1 and sound 0 can come only from the
    // imported file, and only if the import ran before the row was read.
    EXPECT_EQ(globals->getConfig()->getTheme(), 1);
    EXPECT_EQ(globals->getConfig()->getSound(), 0u);
    PlayerProfile* profile = globals->currentProfile();
    EXPECT_EQ(profile->getMode(), 1u);
    // Mode 1 selects the Challenge position, so this is 42 and not 17.
    EXPECT_EQ(profile->getCurrentPuzzle(), 42u);
    EXPECT_TRUE(exists("files/game.sav.ubk130"));
    EXPECT_FALSE(exists("files/game.cfg"));
}

TEST_F(LaunchSequenceTest, RecordFilesAreReadIntoThePacksTheLaunchCreated)
{
    writeDatabases(usersSql(kConfigRow + kProfileRow));
    // The file name gives the mode and the pack, and the position of a word gives the puzzle. In
    // relax00.mvs puzzle 1 has 17 moves and puzzle 2 has 9; challenge03.mvs gives puzzle 0 of pack
    // 3 its 31. The arguments of movesForPuzzle are puzzle, pack and mode, with 1 for Challenge.
    writeFile("relax00.mvs", words({0, 17, 9}));
    writeFile("challenge03.mvs", words({31}));
    launch();
    EXPECT_EQ(globals->movesForPuzzle(1, 0, 0), 17);
    EXPECT_EQ(globals->movesForPuzzle(2, 0, 0), 9);
    EXPECT_EQ(globals->movesForPuzzle(0, 3, 1), 31);
}

TEST_F(LaunchSequenceTest, ProgressMadeInOneRunIsThereInTheNext)
{
    // The statistic starts at 0, so the 5 read in the second run must have been stored by the
    // first.
    writeDatabases(usersSql(kConfigRow + kProfileRow + "INSERT INTO statistics VALUES('relax.beginner.count', 0);"));
    launch();
    globals->currentProfile()->setCurrentPuzzle(12);
    globals->currentProfile()->setHintPoint(3);
    // Profile and configuration are written by an explicit updateDatabase(). The statistic and the
    // move record below get no such call, so their setters have to store the value themselves.
    globals->currentProfile()->updateDatabase();
    globals->getConfig()->setSound(0);
    globals->getConfig()->updateDatabase();
    globals->getStatistics()->setValue(5, "relax.beginner.count");
    globals->setMovesForPuzzle(2, 0, 0, 14);

    // The director is shared and outlives globals, so it is reset before the second run. After
    // that the files are the link between the two runs.
    Director::shared()->reset();
    globals = FreshAppGlobals::make();
    launch();
    EXPECT_EQ(globals->currentProfile()->getCurrentPuzzle(), 12u);
    EXPECT_EQ(globals->currentProfile()->getHintPoint(), 3);
    EXPECT_EQ(globals->getConfig()->getSound(), 0u);
    EXPECT_EQ(globals->getStatistics()->valueForStat("relax.beginner.count"), 5);
    EXPECT_EQ(globals->movesForPuzzle(2, 0, 0), 14);
}

TEST_F(LaunchSequenceTest, TheBackgroundStopsTheFrameLoopAndTheForegroundRestartsIt)
{
    Director* director = Director::shared();
    applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

// A users database the host could not install (a full disk) is not made empty in its place: the
// game plays on a copy in memory and the next start installs a whole one.
TEST_F(LaunchSequenceTest, AMissingUsersDatabaseIsNotCreatedEmpty)
{
    writeDatabases(usersSql(kConfigRow + kProfileRow));
    // Both databases are made and one is removed, so the users database is the single thing
    // missing from the host's directory.
    std::filesystem::remove(usersPath());
    launch();
    EXPECT_FALSE(std::filesystem::exists(usersPath()));
    EXPECT_FALSE(globals->keepsProgress());
    EXPECT_TRUE(logged("progress will not be kept"));
}

// A data directory where SQLite can keep nothing (here a path too long for it; a read-only folder
// does the same): the game still plays the shipped puzzles, read-only from the resources, and says
// once that progress will not be kept, where and why.
TEST_F(LaunchSequenceTest, ADataDirectoryThatCannotKeepProgressPlaysTheShippedPuzzlesAndSaysSoOnce)
{
    std::filesystem::create_directories(resources.file("database"));
    makeDatabase(resources.file("database/puzzles.db"), kPuzzlesSql);
    makeDatabase(resources.file("database/users.db"), usersSql(kConfigRow + kProfileRow));
    // Each folder name has 200 characters, which file systems commonly accept, but the three
    // together exceed 600, more than the 512 that SQLite's Unix layer takes by default.
    std::string tooLong = databaseDirectory() + std::string(200, 'x') + "/" + std::string(200, 'y') + "/" +
                          std::string(200, 'z') + "/";
    // The directory really exists, so the failure comes from the length of the path and not from a
    // missing folder.
    std::filesystem::create_directories(tooLong);
    host.databasePath = tooLong;
    launch();
    expectTheGameCanStart();
    EXPECT_NE(globals->getPuzzlesDb(), nullptr) << "the shipped puzzles are played";
    EXPECT_TRUE(logged("Puzzles database: playing from the shipped"));
    EXPECT_FALSE(globals->keepsProgress());

    // The second call is deliberate: one alert must remain after both. The count is asserted
    // before alerts[0] is read.
    globals->tellProgressNotKept();
    globals->tellProgressNotKept();
    ASSERT_EQ(host.alerts.size(), 1u) << "the player is told once";
    const std::string why = "(the users database cannot be opened there)";
    EXPECT_NE(host.alerts[0].message.find(tooLong + "\n" + why), std::string::npos)
        << "where and why: " << host.alerts[0].message;
    EXPECT_TRUE(logged("Telling the player that progress will not be kept " + why + "."));
}

TEST_F(LaunchSequenceTest, WhileProgressIsKeptNothingIsTold)
{
    writeDatabases(usersSql(kConfigRow + kProfileRow));
    launch();
    EXPECT_TRUE(globals->keepsProgress());
    globals->tellProgressNotKept();
    EXPECT_TRUE(host.alerts.empty());
}
