/*
 * Checks how a theme manager gathers its values from property files on disk: which files count for
 * a language, frame size and theme number, in which order they override each other, and what
 * happens when some are missing. The frame and language are chosen first, then load() creates a
 * manager, and look-ups with a recognisable default show which file supplied a value. The resource
 * root, the search paths, the sound effects and the captured log lines are shared state, so tests
 * that depend on them set or clear them before loading.
 */
#include "ThemeFixture.h"

#include "engine/audio/SoundEffects.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"
#include "support/SilentMp3.h"
#include "theme/CurrentTheme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

using ThemeFilesTest = ThemeFixture;

// Each of the eight property files of theme 3 sets the keys "k<i>" to "k8" of the page "order" to
// its own rank i (1 English base, 2 English theme, 3 and 4 the English wide files, 5 to 8 the
// Japanese files in the same order), so key k<i> tells which file was the last to set it. The
// English landscape files set k3 to k8 to 9 and 10.
TEST_F(ThemeFilesTest, LaterFilesWinInTheOrderOfLanguageTallScreenAndKind)
{
    // Entry i of ranks is the expected value of key k<i+1>. In Japanese at 640x960 the wide files
    // are left out, so k3 and k4 keep 2 from the English theme file, k5 gets 5 and k6 to k8 get 6.
    // In Japanese at 1280x800 the English landscape files leave 9 and 10 in k3 and k4, and the
    // Japanese files then override k5 to k8.
    struct Case {
        int language;
        int frameWidth, frameHeight;
        std::vector<float> ranks;
    } cases[] = {
        {kLanguageEnglish, 640, 960, {1, 2, 2, 2, 2, 2, 2, 2}},
        {kLanguageEnglish, 720, 1184, {1, 2, 3, 4, 4, 4, 4, 4}},
        {kLanguageJapanese, 640, 960, {1, 2, 2, 2, 5, 6, 6, 6}},
        {kLanguageJapanese, 720, 1184, {1, 2, 3, 4, 5, 6, 7, 8}},
        {kLanguageEnglish, 1280, 800, {1, 2, 9, 10, 10, 10, 10, 10}},
        {kLanguageJapanese, 1280, 800, {1, 2, 9, 10, 5, 6, 6, 6}},
    };
    for (const Case& c : cases) {
        useFrame(c.frameWidth, c.frameHeight);
        useLanguage(c.language);
        engine::RefPtr<ThemeManager> theme = load(3);
        std::vector<float> ranks;
        for (int key = 1; key <= 8; ++key)
            ranks.push_back(theme->getPageNumber("order", "k" + std::to_string(key), -1));
        EXPECT_EQ(ranks, c.ranks) << "language " << c.language << ", frame " << c.frameWidth << "x" << c.frameHeight;
    }
}

TEST_F(ThemeFilesTest, AThemeFileStatesOnlyWhatDiffers)
{
    // The position comes from the base file and only the scale from theme 3, which shows that the
    // files are merged and not swapped for one another.
    engine::RefPtr<ThemeManager> theme = load(3);
    EXPECT_EQ(theme->getPosition(nullptr, "game", "board"), engine::Point(10, 20));
    EXPECT_FLOAT_EQ(theme->getScale(nullptr, "game", "board"), 2);
    // "swap" became a string: its attributes are gone.
    EXPECT_EQ(theme->getPosition(nullptr, "game", "swap"), engine::Point(0, 0));

    // Going back to theme 0 must start from the base file again. Merging on top of the values
    // already held would leave the scale at 2 and "swap" a string.
    theme->updateTheme(0);
    EXPECT_FLOAT_EQ(theme->getScale(nullptr, "game", "board"), 1);
    EXPECT_EQ(theme->getPosition(nullptr, "game", "swap"), engine::Point(5, 5));
}

TEST_F(ThemeFilesTest, TheScreenIsTakenOnceAtCreation)
{
    engine::RefPtr<ThemeManager> theme = load(3);
    // The resolution changes after the manager exists. The old one still answers 720, which is 1.5
    // times the height 480, even after updateTheme(); a manager created now answers 852, which is
    // 1.5 times 568.
    engine::Director::shared()->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::NoBorder);
    theme->updateTheme(0);
    EXPECT_FLOAT_EQ(theme->calculateNumberString(nullptr, "hs+hhs"), 720);
    EXPECT_FLOAT_EQ(load(0)->calculateNumberString(nullptr, "hs+hhs"), 852);
}

TEST_F(ThemeFilesTest, TheThemeDirectoryIsTheOnlySearchEntryAndItsCopiesWin)
{
    // Frame widths 320 and 321 at the same height mark the border between the two resource
    // directories: one pixel more already selects 640x960. Theme 7 has its own copy only under
    // 320x480, hence -7 there and the common 7 elsewhere.
    struct Case {
        int frameWidth, frameHeight, theme;
        const char* directory;
        float themeFile;  // "where", "theme": 7 and 12 from the common files, -7 from a theme directory
    } cases[] = {
        {640, 960, 7, "640x960/07/", 7},
        {321, 480, 7, "640x960/07/", 7},
        {320, 480, 7, "320x480/07/", -7},
        {640, 960, 12, "640x960/12/", 12},
    };
    for (const Case& c : cases) {
        useFrame(c.frameWidth, c.frameHeight);
        engine::RefPtr<ThemeManager> theme = load(c.theme);
        EXPECT_THAT(engine::FileUtils::shared().searchPaths(), ElementsAre(c.directory));
        EXPECT_FLOAT_EQ(theme->getPageNumber("where", "theme", 0), c.themeFile) << c.directory;
    }
    // 640x960/12 has its own English base file, read instead of the common one.
    engine::RefPtr<ThemeManager> twelve = load(12);
    EXPECT_FLOAT_EQ(twelve->getPageNumber("where", "base", 0), 1212);
    // The private base file replaces the common one entirely and is not merged with it, so k1,
    // which only the common base file sets, falls back to the default.
    EXPECT_FLOAT_EQ(twelve->getPageNumber("order", "k1", -1), -1);
}

TEST_F(ThemeFilesTest, PropertiesPathsAreResolvedThroughTheLookup)
{
    engine::RefPtr<ThemeManager> theme = load(3);
    std::string root = TARNIX_SOURCE_DIR "/tests/theme/data/";
    EXPECT_EQ(theme->getPropertiesPath("ja", ThemeManager::Variant::Base, 3), root + "properties/ja/properties-3.plist");
    EXPECT_EQ(theme->getPropertiesPath("ja", ThemeManager::Variant::Wide, 3), root + "properties/ja/properties-wide-3.plist");
    // Theme number -1 asks for the file without a number in its name.
    EXPECT_EQ(theme->getPropertiesPath("en", ThemeManager::Variant::Wide, -1), root + "properties/en/properties-wide.plist");
    EXPECT_EQ(theme->getPropertiesPath("en", ThemeManager::Variant::Landscape, 3),
              root + "properties/en/properties-landscape-3.plist");
    // When the look-up finds no file, the relative path comes back unchanged instead of an empty
    // string.
    EXPECT_EQ(theme->getPropertiesPath("en", ThemeManager::Variant::Base, 99), "properties/en/properties-99.plist");
}

TEST_F(ThemeFilesTest, MissingOptionalFilesAreSkippedQuietly)
{
    useFrame(720, 1184);
    useLanguage(kLanguageJapanese);
    // Lines logged before this point must not count, as the check below is about this load alone.
    logLines.clear();
    engine::RefPtr<ThemeManager> theme = load(5);
    EXPECT_EQ(countLogged("not found"), 0u);
    // Rank 7 belongs to the Japanese wide file without a theme number, so the files after the gaps
    // were still read and no later one set k8.
    EXPECT_FLOAT_EQ(theme->getPageNumber("order", "k8", -1), 7);
}

TEST_F(ThemeFilesTest, WithoutAnEnglishBaseFileEveryLookUpGivesItsDefault)
{
    TempDirectory empty;
    // The empty directory takes away even the English base file, the one whose absence is logged.
    engine::FileUtils::shared().setResourceRoot(empty.path());
    engine::RefPtr<ThemeManager> theme = load(0);
    EXPECT_TRUE(logged("cannot read properties/en/properties.plist"));
    EXPECT_FLOAT_EQ(theme->getPageNumber("order", "k1", -1), -1);
    EXPECT_EQ(theme->getFontName("looks", "padded-font"), "Marker Felt");
    EXPECT_FLOAT_EQ(theme->getFontSize("looks", "padded-font"), 16);
    EXPECT_EQ(theme->getMenuType("looks", "stoke"), kTagMenuTypeNormal);
}

TEST_F(ThemeFilesTest, TheConstantPageServesExpressionsButIsNoPage)
{
    engine::RefPtr<ThemeManager> theme = load(3);
    // Asking for "constant" as a page gives the default, although the two values below are
    // expressions that the constants help to evaluate.
    EXPECT_FLOAT_EQ(theme->getPageNumber("constant", "margin", -1), -1);
    EXPECT_EQ(theme->getPagePoint("page-values", "cell-top-offset", {}), engine::Point(320, 10));
    EXPECT_EQ(theme->getPageSize("page-values", "cell-size", {}), engine::Size(300, 5));
}

TEST_F(ThemeFilesTest, ThemeSoundsArePreloadedFromTheNewThemeDirectory)
{
    TempDirectory resources;
    // An empty property list is enough for the manager to load without the common test data; the
    // sound exists only in the directory of theme 5.
    resources.write("properties/en/properties.plist", "<plist><dict/></plist>");
    resources.write("640x960/05/sound/click_PB.mp3", testing_support::silentMp3());
    engine::FileUtils::shared().setResourceRoot(resources.path());
    engine::SoundEffects& effects = engine::SoundEffects::shared();
    // The effects object is shared by the whole process, so it is ended before each load.
    // Otherwise a sound left from an earlier load could decide the checks.
    effects.end();

    load(4);
    EXPECT_FALSE(effects.isEffectLoaded("sound/click_PB.mp3"));
    effects.end();
    load(5);
    EXPECT_TRUE(effects.isEffectLoaded("sound/click_PB.mp3"));
    effects.end();
}

TEST_F(ThemeFilesTest, TheLaunchCreatesTheThemeManagerBetweenItsLogLines)
{
    // Cleared so that front() is the first line of the launch itself.
    logLines.clear();
    initializeThemeManager(3);
    ASSERT_NE(currentTheme(), nullptr);
    EXPECT_FLOAT_EQ(currentTheme()->getScale(nullptr, "game", "board"), 2);
    EXPECT_EQ(logLines.front(), "Starting initializeThemeManager()...");
    EXPECT_EQ(logLines.back(), "Done initializeThemeManager()");
    EXPECT_EQ(countLogged("Failed"), 0u);
}

TEST_F(ThemeFilesTest, TheShippedBaseFilesHoldEveryPageAndTheConstants)
{
    engine::FileUtils::shared().setResourceRoot(TARNIX_SOURCE_DIR "/assets/root");
    // Japanese makes the manager read the Japanese base file on top of the English one, so the log
    // check covers parsing of both.
    useLanguage(kLanguageJapanese);
    engine::RefPtr<ThemeManager> theme = load(0);
    EXPECT_FALSE(logged("PropertyList"));
    EXPECT_EQ(theme->decodePointString(nullptr, "screen-centre"), engine::Point(160, 240));
    EXPECT_EQ(theme->decodeColorString("black"), engine::Color3B(0, 0, 0));
    for (const char* file : {"properties/en/properties.plist", "properties/ja/properties.plist"}) {
        engine::PlistValue pages = engine::readDictionary(file);
        for (const char* page : {"main-menu", "playmenu", "puzzle-mode-menu", "themeplaymenu", "game-mode-menu-item",
                                 "puzzle-pack-menu", "puzzle-subpack-menu", "puzzle-menu", "themes-menu", "optionmenu",
                                 "creditmenu", "navigation-bar", "game", "game-relax", "game-challenge", "menu-dlg",
                                 "challenge-solved-dlg", "relax-solved-dlg", "tutorial-dlg", "waiting-dlg"}) {
            // find() gives a pointer that is null for a missing page, so it is tested before
            // isDictionary() is called.
            const engine::PlistValue* found = pages.find(page);
            EXPECT_TRUE(found && found->isDictionary()) << file << ": " << page;
        }
    }
}

}  // namespace
