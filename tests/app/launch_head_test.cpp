/*
 * Runs the first part of the launch, AppGlobals::init followed by runLaunchHead, and checks what
 * it leaves behind: the director's design size and scale, the sprite sheets in the shared cache,
 * the language, and the two SQLite handles. A test first prepares the fake host, the frame and the
 * files in the resource folder, then calls launch() and reads the results from globals, the host's
 * records and the captured log. The order matters, because the launch reads those settings as it
 * runs. The failure cases check that a missing sheet or database is logged and that the launch
 * still reaches its last step.
 */
#include "app/AppGlobals.h"
#include "app/LaunchHead.h"
#include "app/support/AppGlobalsFixture.h"
#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::Director;
using engine::SpriteFrameCache;

namespace {

// Prefixes that pick the database step out of the log. "Puzzles database" also matches the file
// size line and the line about falling back to the shipped file, so a comparison with the filtered
// list checks their order and catches extra lines of these kinds.
const std::vector<std::string> kDatabaseLines = {"Starting initializeDatabase", "Puzzles database", "Users database",
                                                 "Failed to open", "Done initializeDatabase"};

}  // namespace

class LaunchHeadTest : public AppGlobalsFixture {
protected:
    // The launch as the application runs it: the first use of AppGlobals, then the head.
    void launch()
    {
        // init() comes first because runLaunchHead works on globals that are already set up.
        globals->init();
        runLaunchHead(globals);
    }

    // A one-frame sheet "<folder>/shared-<n>.plist" whose frame is named "<folder>-<n>.png".
    void writeSheet(const std::string& folder, int n)
    {
        // The path is relative to the resource root. The plist names the picture without its
        // folder, so the picture has to lie beside the plist.
        std::string base = folder + "/shared-" + std::to_string(n);
        // The folder must exist before the picture is saved, since IMG_SavePNG creates no
        // directories. The 4 by 4 surface matches the w and h of the frame in the plist.
        fs::create_directories(resources.file(folder));
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(picture, resources.file(base + ".png").c_str());
        SDL_FreeSurface(picture);
        resources.write(base + ".plist",
                        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>texture</key><string>shared-" +
                            std::to_string(n) + ".png</string><key>frames</key><dict><key>" + frameName(folder, n) +
                            "</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                            "<key>w</key><integer>4</integer><key>h</key><integer>4</integer></dict></dict></dict></plist>");
    }

    static std::string frameName(const std::string& folder, int n)
    {
        // Only the last part of the folder goes into the name: "sheets/hd" and 1 give "hd-1.png".
        // The sd and hd frames therefore never share a name, and a test can tell which folder was
        // loaded.
        return fs::path(folder).filename().string() + "-" + std::to_string(n) + ".png";
    }

    // The slash at the end is part of the value, because file names are appended to it directly.
    std::string databaseDirectory() const { return resources.path() + "/data/"; }

    // Both databases in the host's directory, with a table each.
    void writeDatabases()
    {
        fs::create_directories(databaseDirectory());
        makeDatabase(databaseDirectory() + "puzzles.db", "CREATE TABLE puzzles(board TEXT, minmoves INTEGER);"
                                                         "INSERT INTO puzzles VALUES('1a2b', 7);");
        makeDatabase(databaseDirectory() + "users.db", "CREATE TABLE config(sound INTEGER);");
        // Tests that leave databasePath unset get the databases from the resources instead.
        host.databasePath = databaseDirectory();
    }
};

TEST_F(LaunchHeadTest, TheScreenClassSetsDesignScaleAndSheets)
{
    struct Case {
        int width, height;
        float designHeight;
        float scale;
        const char* folder;
    };
    // The design width stays 320 and the height follows the frame's proportions: 720x1184 gives
    // 320 / 720 * 1184, about 526.2. A width up to 320 takes the sd sheets at scale 1; 321 is the
    // first width that takes hd at scale 2.
    const Case cases[] = {
        {320, 480, 480, 1.0f, "sheets/sd"},
        {240, 320, 320.0f / 240 * 320, 1.0f, "sheets/sd"},
        {321, 480, 320.0f / 321 * 480, 2.0f, "sheets/hd"},
        {640, 960, 480, 2.0f, "sheets/hd"},
        {720, 1184, 320.0f / 720 * 1184, 2.0f, "sheets/hd"},
    };
    // Both folders are filled, so a wrong choice would load the wrong frames and fail the check on
    // the other folder, not just find nothing.
    for (const char* folder : {"sheets/sd", "sheets/hd"})
        for (int n = 0; n < 3; ++n)
            writeSheet(folder, n);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The cache is shared by the whole process. Without this, the sd frames of the second case
        // would still be there in the third, which expects none.
        SpriteFrameCache::shared().removeSpriteFrames();
        useFrame(c.width, c.height);
        launch();
        Director* director = Director::shared();
        EXPECT_EQ(director->getWinSize().width, 320);
        EXPECT_FLOAT_EQ(director->getWinSize().height, c.designHeight);
        EXPECT_EQ(director->getContentScaleFactor(), c.scale);
        EXPECT_EQ(globals->getpriteSheetFolder(), c.folder);
        std::string other = std::string(c.folder) == "sheets/sd" ? "sheets/hd" : "sheets/sd";
        for (int n = 0; n < 3; ++n) {
            EXPECT_TRUE(SpriteFrameCache::shared().hasSpriteFrame(frameName(c.folder, n))) << n;
            EXPECT_FALSE(SpriteFrameCache::shared().hasSpriteFrame(frameName(other, n))) << n;
        }
    }
}

TEST_F(LaunchHeadTest, AJapaneseDeviceStillEndsTheLaunchInEnglish)
{
    // The host records each language it is given. The device's "ja" is applied first and "en"
    // replaces it, so the order of the list matters as well as the final value.
    host.deviceLanguage = kLanguageJapanese;
    launch();
    EXPECT_EQ(host.languages, (std::vector<std::string>{"ja", "en"}));
    EXPECT_EQ(globals->getCurrentLanguage(), kLanguageEnglish);
}

TEST_F(LaunchHeadTest, MissingSheetsAreLoggedAndTheLaunchGoesOn)
{
    // No sheets are written, but the databases are, so the later database step can be seen to
    // succeed after the sheets fail. The frame is the one the fixture sets up, and the expected hd
    // paths depend on it.
    writeDatabases();
    launch();
    EXPECT_TRUE(logged("Loading Sprite Frames"));
    for (const char* sheet : {"sheets/hd/shared-0.plist", "sheets/hd/shared-1.plist", "sheets/hd/shared-2.plist"})
        EXPECT_TRUE(logged(sheet)) << sheet;
    EXPECT_EQ(globals->getpriteSheetFolder(), "sheets/hd");
    EXPECT_TRUE(logged("Done initializeDatabase()"));
    EXPECT_NE(globals->getPuzzlesDb(), nullptr);
}

TEST_F(LaunchHeadTest, TheDatabasesOpenFromTheHostsDirectoryWithEveryStepLogged)
{
    writeDatabases();
    launch();
    std::string puzzles = databaseDirectory() + "puzzles.db";
    std::string users = databaseDirectory() + "users.db";
    // The sizes are measured after the launch, so this also requires that opening the files leaves
    // their lengths unchanged.
    EXPECT_EQ(linesStartingWith(kDatabaseLines),
              (std::vector<std::string>{
                  "Starting initializeDatabase()...",
                  "Puzzles database: " + puzzles,
                  "Puzzles database file size: " + std::to_string(fs::file_size(puzzles)) + " bytes",
                  "Users database: " + users,
                  "Users database file size: " + std::to_string(fs::file_size(users)) + " bytes",
                  "Done initializeDatabase()",
              }));
    // ASSERT stops the test here, so that no null handle reaches the SQLite calls below.
    ASSERT_NE(globals->getPuzzlesDb(), nullptr);
    ASSERT_NE(globals->getUsersDb(), nullptr);
    // sqlite3_db_readonly returns 1 for a read-only database and 0 for a writable one. The two
    // statements that follow confirm it in practice: the insert succeeds and the delete is
    // refused.
    EXPECT_EQ(sqlite3_db_readonly(globals->getPuzzlesDb(), "main"), 1);
    EXPECT_EQ(sqlite3_db_readonly(globals->getUsersDb(), "main"), 0);
    EXPECT_EQ(sqlite3_exec(globals->getUsersDb(), "INSERT INTO config VALUES(1)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(globals->getPuzzlesDb(), "DELETE FROM puzzles", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(LaunchHeadTest, OpeningTheDatabasesAgainReplacesTheHandles)
{
    writeDatabases();
    launch();
    globals->initializeDatabase();
    ASSERT_NE(globals->getPuzzlesDb(), nullptr);
    // A query has to run, since a pointer that is merely not null could still belong to a closed
    // connection.
    EXPECT_EQ(sqlite3_exec(globals->getPuzzlesDb(), "SELECT * FROM puzzles", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(LaunchHeadTest, WithoutAHostDirectoryTheDatabasesComeFromTheResources)
{
    fs::create_directories(resources.file("database"));
    makeDatabase(resources.file("database/puzzles.db"), "CREATE TABLE puzzles(board TEXT);");
    makeDatabase(resources.file("database/users.db"), "CREATE TABLE config(sound INTEGER);");
    launch();
    EXPECT_TRUE(logged("Puzzles database: " + resources.file("database/puzzles.db")));
    EXPECT_TRUE(logged("Users database: " + resources.file("database/users.db")));
    EXPECT_NE(globals->getPuzzlesDb(), nullptr);
    EXPECT_NE(globals->getUsersDb(), nullptr);
}

// The users database is installed whole by the host or not at all: one SQLite made here would be
// empty, and on a full disk it stays so.
TEST_F(LaunchHeadTest, AMissingPuzzlesDatabaseIsLoggedAndAMissingUsersDatabaseIsNotCreated)
{
    // The directory exists but is empty, so each open fails on the file itself. The puzzles get a
    // second try from the shipped copy, also absent here, while the users database gets none in
    // this step.
    fs::create_directories(databaseDirectory());
    host.databasePath = databaseDirectory();
    launch();
    EXPECT_EQ(linesStartingWith(kDatabaseLines),
              (std::vector<std::string>{
                  "Starting initializeDatabase()...",
                  "Puzzles database: " + databaseDirectory() + "puzzles.db",
                  "Puzzles database file size: unreadable",
                  "Failed to open puzzles database with message 'unable to open database file'.",
                  "Puzzles database: playing from the shipped database/puzzles.db",
                  "Failed to open shipped puzzles database with message 'unable to open database file'.",
                  "Users database: " + databaseDirectory() + "users.db",
                  "Users database file size: unreadable",
                  "Failed to open users database with message 'unable to open database file'.",
                  "Done initializeDatabase()",
              }));
    // SQLite usually hands back a handle even when opening fails, so null shows that the failed
    // handle was not kept.
    EXPECT_EQ(globals->getPuzzlesDb(), nullptr);
    EXPECT_EQ(globals->getUsersDb(), nullptr);
    EXPECT_FALSE(fs::exists(databaseDirectory() + "users.db"));
}

TEST_F(LaunchHeadTest, ADirectoryInPlaceOfADatabaseFileMeasuresAsUnreadable)
{
    writeDatabases();
    // The file has to go first, because a directory cannot be created at a path that a file
    // occupies.
    fs::remove(databaseDirectory() + "puzzles.db");
    fs::create_directories(databaseDirectory() + "puzzles.db");
    launch();
    EXPECT_TRUE(logged("Puzzles database file size: unreadable"));
    EXPECT_TRUE(logged("Done initializeDatabase()"));
}

TEST_F(LaunchHeadTest, DatabasesThatCannotBeOpenedAtAllLeaveTheLaunchGoing)
{
    // Here the parent directory itself is missing, unlike the case above where just the files are.
    host.databasePath = resources.path() + "/no/such/dir/";
    launch();
    EXPECT_TRUE(logged("Failed to open puzzles database with message 'unable to open database file'."));
    EXPECT_TRUE(logged("Failed to open users database with message 'unable to open database file'."));
    EXPECT_TRUE(logged("Done initializeDatabase()"));
    EXPECT_EQ(globals->getPuzzlesDb(), nullptr);
    EXPECT_EQ(globals->getUsersDb(), nullptr);
}
