/*
 * Exercises Config against real SQLite files and small sprite sheets written for each test. A test
 * first writes the sheets it needs, then opens the databases with its own SQL, and only then loads
 * a Config, because loading reads the row and at once looks for the saved theme's sheets. Results
 * are read from the getters, the users database, the log and the shared sprite and texture caches.
 * Theme ids start at 0 and sheet numbers at 1, so theme 2 uses theme03-0 and theme03-1.
 */
#include "app/AppGlobals.h"
#include "app/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "persistence_fixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::RefPtr;
using engine::SpriteFrameCache;

class ConfigTest : public PersistenceFixture {
protected:
    // The sheet folder is set on the shared AppGlobals, not on the fixture's `globals`. The old
    // folder is kept because the shared instance outlives the test.
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        AppGlobals* shared = AppGlobals::sharedAppGlobals();
        previousFolder_ = shared->getpriteSheetFolder();
        shared->setSpriteSheetFolder("sheets/hd");
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the shared folder is back before the base
        // fixture is taken down.
        AppGlobals::sharedAppGlobals()->setSpriteSheetFolder(previousFolder_);
        PersistenceFixture::TearDown();
    }

    // Loading is expected to succeed even when the table or its row is missing, since Config then
    // serves its defaults. Calling this a second time in a test stands for the next launch, as it
    // reads the same database again.
    RefPtr<Config> loadConfig()
    {
        RefPtr<Config> config = Config::create();
        EXPECT_TRUE(config->initWithDatabase(globals->getUsersDb()));
        return config;
    }

    // The sheet "sheets/hd/theme<NN>-<sheet>.plist" with one frame, named by frameName.
    void writeThemeSheet(int number, int sheet)
    {
        std::string base = "sheets/hd/theme" + twoDigits(number) + "-" + std::to_string(sheet);
        fs::create_directories(resources.file("sheets/hd"));
        // The 2x2 picture matches the single frame in the plist, which covers it from 0,0 with
        // width and height 2. The plist names the picture without its folder, so the picture has
        // to lie beside it.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(picture, resources.file(base + ".png").c_str());
        SDL_FreeSurface(picture);
        resources.write(base + ".plist", "<plist version=\"1.0\"><dict><key>texture</key><string>" +
                                             fs::path(base).filename().string() +
                                             ".png</string><key>frames</key><dict><key>" + frameName(number, sheet) +
                                             "</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                                             "<key>w</key><integer>2</integer><key>h</key><integer>2</integer>"
                                             "</dict></dict></dict></plist>");
    }

    // Pads to two digits as the sheet names need: 3 becomes "03", while 10 stays "10".
    static std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
    static std::string frameName(int number, int sheet) { return "t" + twoDigits(number) + "-" + std::to_string(sheet) + ".png"; }

    // Which of the two frames of sheet number `number` are loaded.
    static std::vector<bool> loaded(int number)
    {
        // Looks only for frame names, in the order sheet 0, sheet 1. A texture can outlive its
        // frames, so this says nothing about the texture cache.
        SpriteFrameCache& frames = SpriteFrameCache::shared();
        return {frames.hasSpriteFrame(frameName(number, 0)), frames.hasSpriteFrame(frameName(number, 1))};
    }

    static const std::vector<bool> kBoth;
    static const std::vector<bool> kNone;

private:
    std::string previousFolder_;
};

const std::vector<bool> ConfigTest::kBoth = {true, true};
const std::vector<bool> ConfigTest::kNone = {false, false};

TEST_F(ConfigTest, TheRowIsReadAndTheSavedThemesSheetsAreLoaded)
{
    // Sheets of the first theme are written as well, so finding them not loaded shows that only
    // the saved theme's sheets are read.
    for (int sheet : {0, 1}) {
        writeThemeSheet(3, sheet);
        writeThemeSheet(1, sheet);
    }
    // The values follow the column order music, sound, theme, tutorial_hint, tutorial_undo,
    // theme_count. Most of them differ from the defaults 1, 1, 0, 1, 1, 3, so a getter that fell
    // back to its default would be noticed.
    openDatabases(std::string(kUsersSchema) + "INSERT INTO config VALUES(0, 0, 2, 0, 1, 7);");
    RefPtr<Config> config = loadConfig();

    EXPECT_EQ(config->getMusic(), 0u);
    EXPECT_EQ(config->getSound(), 0u);
    EXPECT_EQ(config->getTheme(), 2);
    EXPECT_EQ(config->getTutorialHint(), 0);
    EXPECT_EQ(config->getTutorialUndo(), 1);
    EXPECT_EQ(config->getThemeCount(), 7u);
    EXPECT_EQ(loaded(3), kBoth) << "theme 2 uses the sheets theme03-0 and theme03-1";
    EXPECT_EQ(loaded(1), kNone);
    // The prefixes include WARNING and ERROR, so the two expected lines also prove that a good row
    // loads without complaint.
    EXPECT_EQ(linesStartingWith({"Starting Config", "Done Config", "WARNING", "ERROR"}),
              (std::vector<std::string>{"Starting Config::initWithDatabase()...", "Done Config::initWithDatabase()"}));
}

TEST_F(ConfigTest, AnOlderTableGainsTheThreeColumnsWithTheirDefaults)
{
    for (int sheet : {0, 1})
        writeThemeSheet(2, sheet);
    // Only the first three columns exist here. The stored 1, 0, 1 must survive, and the added
    // columns must read 1, 1, 3.
    openDatabases("CREATE TABLE config(music INTEGER, sound INTEGER, theme INTEGER);"
                  "INSERT INTO config VALUES(1, 0, 1);");
    RefPtr<Config> config = loadConfig();

    EXPECT_EQ(config->getSound(), 0u);
    EXPECT_EQ(config->getTheme(), 1);
    EXPECT_EQ(config->getTutorialHint(), 1);
    EXPECT_EQ(config->getTutorialUndo(), 1);
    EXPECT_EQ(config->getThemeCount(), 3u);
    // Read from the file without a call to updateDatabase: loading alone adds the columns.
    EXPECT_EQ(usersRows("SELECT music,sound,theme,tutorial_hint,tutorial_undo,theme_count FROM config"),
              (std::vector<std::vector<std::string>>{{"1", "0", "1", "1", "1", "3"}}));
}

TEST_F(ConfigTest, WithoutAUsableRowTheDefaultsServeAndNothingIsWritten)
{
    struct Case {
        const char* name;
        std::string sql;
        // Tells the two ways of having no row apart. A missing table makes SQLite refuse the
        // statement itself, whereas an empty table lets it run and return nothing.
        bool prepareFails;
    };
    const Case cases[] = {
        {"no row", kUsersSchema, false},
        {"no table", "CREATE TABLE other(x INTEGER);", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go before each case, so that the case's SQL builds the users database from
        // nothing and no table of the case before is found.
        std::filesystem::remove(usersPath());
        std::filesystem::remove(puzzlesPath());
        logLines.clear();
        openDatabases(c.sql);
        RefPtr<Config> config = loadConfig();

        EXPECT_EQ(config->getMusic(), 1u);
        EXPECT_EQ(config->getSound(), 1u);
        EXPECT_EQ(config->getTheme(), 0);
        EXPECT_EQ(config->getTutorialHint(), 1);
        EXPECT_EQ(config->getTutorialUndo(), 1);
        EXPECT_EQ(config->getThemeCount(), 3u);
        std::vector<std::string> warnings = linesStartingWith({"WARNING: Failed to get config"});
        // Has to stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].starts_with("WARNING: Failed to get config from database using default config '"));
        EXPECT_EQ(linesStartingWith({"ERROR: Failed to prepare statement"}).size(), c.prepareFails ? 1u : 0u);
        // Without the table this query could not run, so it is asked only where the table exists.
        if (!c.prepareFails) {
            EXPECT_TRUE(usersRows("SELECT * FROM config").empty()) << "the defaults are not written back";
        }
    }
}

TEST_F(ConfigTest, UpdateDatabaseWritesEverySettingForTheNextLaunch)
{
    // Theme 5 needs both theme06 sheets on disk; without them the second load would fall back to
    // theme 0 and hide whether the 5 was stored.
    for (int sheet : {0, 1})
        writeThemeSheet(6, sheet);
    openDatabases(std::string(kUsersSchema) + "INSERT INTO config VALUES(1, 1, 0, 1, 1, 3);");
    RefPtr<Config> config = loadConfig();
    config->setSound(0);
    config->setTutorialHint(0);
    config->setTutorialUndo(0);
    config->setTheme(5, false);
    config->updateDatabase();

    // Music and theme_count were not set and must come back as they were inserted, 1 and 3.
    EXPECT_EQ(usersRows("SELECT music,sound,theme,tutorial_hint,tutorial_undo,theme_count FROM config"),
              (std::vector<std::vector<std::string>>{{"1", "0", "5", "0", "0", "3"}}));
    RefPtr<Config> reloaded = loadConfig();
    EXPECT_EQ(reloaded->getTheme(), 5);
    EXPECT_EQ(reloaded->getSound(), 0u);
    EXPECT_EQ(reloaded->getTutorialHint(), 0);
}

TEST_F(ConfigTest, AStoredThemeThatIsNoThemeFallsBackToTheFirst)
{
    // The warning for 200 differs from the one for missing sheets: the id is turned down as such,
    // not for lack of pictures.
    openDatabases(std::string(kUsersSchema) + "INSERT INTO config VALUES(1, 1, 200, 1, 1, 3);");
    RefPtr<Config> config = loadConfig();
    EXPECT_EQ(config->getTheme(), 0);
    EXPECT_TRUE(logged("WARNING: Config theme 200 is not a theme; using theme 0."));
}

TEST_F(ConfigTest, AStoredThemeWhoseSheetsAreNotAmongTheResourcesFallsBackToTheFirst)
{
    struct Case {
        int stored;
        int sheetsWritten;
        int expected;
    };
    // Sheet numbers are the theme id + 1; theme 5 with only one of its two sheets is not drawable.
    for (Case c : {Case{5, 0, 0}, Case{5, 1, 0}, Case{5, 2, 5}, Case{1, 2, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "theme " << c.stored << " with " << c.sheetsWritten << " sheets");
        // Sheets of the case before must not remain. The third case would otherwise leave theme 5
        // drawable for a later one.
        std::filesystem::remove_all(resources.file("sheets"));
        for (int sheet = 0; sheet < c.sheetsWritten; ++sheet)
            writeThemeSheet(c.stored + 1, sheet);
        std::filesystem::remove(usersPath());
        std::filesystem::remove(puzzlesPath());
        logLines.clear();
        openDatabases(std::string(kUsersSchema) + "INSERT INTO config VALUES(1, 1, " + std::to_string(c.stored) +
                      ", 1, 1, 3);");
        RefPtr<Config> config = loadConfig();
        EXPECT_EQ(config->getTheme(), c.expected);
        std::string warning = "WARNING: Config theme " + std::to_string(c.stored) +
                              " has no sprite sheets among the resources; using theme 0.";
        // Traced for theme 5 with one sheet: theme 0 is expected, so one warning is due and the
        // row still holds 5. Theme 0 without sheets gives no warning, since there is nothing to
        // fall back from.
        EXPECT_EQ(linesStartingWith({warning}).size(), c.expected == c.stored ? 0u : 1u) << "logged once";
        EXPECT_EQ(usersRows("SELECT theme FROM config"),
                  (std::vector<std::vector<std::string>>{{std::to_string(c.stored)}}))
            << "the stored choice stays until a setting is written";
    }
}

TEST_F(ConfigTest, SetThemeSwapsTheSheetsOnlyWhenTheThemeChangesOrIsForced)
{
    for (int number : {1, 2})
        for (int sheet : {0, 1})
            writeThemeSheet(number, sheet);
    openDatabases(std::string(kUsersSchema) + "INSERT INTO config VALUES(1, 1, 0, 1, 1, 3);");
    RefPtr<Config> config = loadConfig();
    ASSERT_EQ(loaded(1), kBoth);

    // One frame is taken out by hand to make a reload visible: it stays missing if setTheme does
    // nothing and returns if the sheets are read again.
    SpriteFrameCache::shared().removeSpriteFrameByName(frameName(1, 0));
    config->setTheme(0, false);
    EXPECT_EQ(loaded(1), (std::vector<bool>{false, true})) << "the current theme is not loaded again";

    config->setTheme(0, true);
    EXPECT_EQ(loaded(1), kBoth) << "forcing drops and reloads the current theme's sheets";

    config->setTheme(1, false);
    EXPECT_EQ(config->getTheme(), 1);
    EXPECT_EQ(loaded(1), kNone);
    EXPECT_EQ(loaded(2), kBoth);
    // The row still holds 0 although the Config now says 1; writing it takes updateDatabase.
    EXPECT_EQ(usersRows("SELECT theme FROM config"), (std::vector<std::vector<std::string>>{{"0"}}))
        << "setTheme does not write the database";
}

TEST_F(ConfigTest, AThemeLeftBehindDropsTheSheetsNothingShowsAnyMore)
{
    for (int number : {1, 2, 3})
        for (int sheet : {0, 1})
            writeThemeSheet(number, sheet);
    openDatabases(std::string(kUsersSchema) + "INSERT INTO config VALUES(1, 1, 0, 1, 1, 3);");
    RefPtr<Config> config = loadConfig();
    // Pictures made in a frame are let go of at its end.
    auto endFrame = [] { engine::AutoreleasePool::shared().drain(); };
    // Drained once after loading, so that references left in the pool do not keep textures alive
    // and blur the checks below.
    endFrame();
    engine::TextureCache& textures = engine::Director::shared()->getTextureCache();
    // Asks the texture cache by the picture's path, which shows whether the picture is still in
    // memory even when its frames are gone.
    auto cached = [&](int number, int sheet) {
        return textures.textureForKey("sheets/hd/theme" + twoDigits(number) + "-" + std::to_string(sheet) + ".png") !=
               nullptr;
    };
    ASSERT_TRUE(cached(1, 0) && cached(1, 1));
    // A sprite on the screen still shows a frame of the first theme's first sheet.
    RefPtr<engine::SpriteFrame> shown(SpriteFrameCache::shared().spriteFrameByName(frameName(1, 0)));
    ASSERT_TRUE(shown);

    // The frame held by `shown` keeps the texture of theme01-0 alive, while theme01-1 has no
    // holder left and goes.
    config->setTheme(1, false);
    endFrame();
    EXPECT_TRUE(cached(1, 0)) << "still shown";
    EXPECT_FALSE(cached(1, 1));
    EXPECT_TRUE(cached(2, 0) && cached(2, 1));

    config->setTheme(2, false);
    endFrame();
    EXPECT_FALSE(cached(2, 0) || cached(2, 1)) << "a theme tapped past keeps nothing";
    EXPECT_TRUE(cached(3, 0) && cached(3, 1));
    // Still held by `shown` after a second change of theme, so dropping unused textures must check
    // for holders each time.
    EXPECT_TRUE(cached(1, 0));
}

TEST_F(ConfigTest, MissingThemeSheetsAreLoggedAndTheThemeStillChanges)
{
    openDatabases(std::string(kUsersSchema) + "INSERT INTO config VALUES(1, 1, 0, 1, 1, 3);");
    RefPtr<Config> config = loadConfig();
    // Loading with no sheets at all may log lines of its own, so only those from setTheme are
    // kept.
    logLines.clear();
    // Unlike loading, setTheme does not fall back: theme 9 is taken although theme10-0 and
    // theme10-1 do not exist.
    config->setTheme(9, false);
    EXPECT_EQ(config->getTheme(), 9);
    EXPECT_TRUE(logged("sheets/hd/theme10-0.plist"));
    EXPECT_TRUE(logged("sheets/hd/theme10-1.plist"));
}
