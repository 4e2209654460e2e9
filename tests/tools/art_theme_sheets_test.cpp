/*
 * Loads the sprite sheets produced by the build and checks that they hold the frames the game asks
 * for, in sizes that fit together. Most tests walk over both densities and the offered themes,
 * call loadTheme to replace the cached frames, and look names up through frame(), which gives null
 * for an absent one. Sizes are compared untrimmed and in points, so one expected value serves both
 * densities. The tests share the engine's frame cache, which is emptied at each load and again in
 * TearDown.
 */
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// TARNIX_BINARY_DIR is a string literal joined to "/assets" at compile time, and is used only when
// the environment variable is not set.
std::string assetsDir()
{
    const char* assets = std::getenv("TARNIX_ASSETS");
    return assets ? assets : TARNIX_BINARY_DIR "/assets";
}

// The folder and the scale belong together: the scale is the content scale factor under which
// sheets from that folder give sizes in points.
struct Density {
    const char* folder;
    float scale;
};

constexpr Density kDensities[] = {{"sheets/sd", 1.0f}, {"sheets/hd", 2.0f}};
// The themes the themes page offers, in its order.
constexpr int kOfferedThemes[] = {2, 0, 1};
// Lies outside the theme ids, which start at 0, so it cannot be mistaken for a real theme.
constexpr int kAnyTheme = -1;

// A frame the game screen, its blocks, the hint guide, a dialog of the scene or a menu page asks
// for; `theme` narrows it to the one theme whose code path asks for it.
struct GameFrame {
    const char* name;
    // A theme id as in kOfferedThemes, or kAnyTheme. A frame used by two of the three themes is
    // listed twice, as btn_result_menu.png is for 0 and 1.
    int theme;
};

// The list is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. A new frame the game asks for has to be added here to be checked.
const std::vector<GameFrame>& gameFrames()
{
    static const std::vector<GameFrame> frames = {
        {"b02000.png", kAnyTheme}, {"b03000.png", kAnyTheme}, {"b02010.png", kAnyTheme}, {"b03010.png", kAnyTheme},
        {"b02110.png", kAnyTheme},
        {"hintguide_left.png", kAnyTheme}, {"hintguide_right.png", kAnyTheme}, {"hintguide_up.png", kAnyTheme},
        {"hintguide_down.png", kAnyTheme},
        {"relaxui.png", kAnyTheme}, {"challengeui.png", kAnyTheme}, {"relaxui00.png", 1}, {"challengeui00.png", 1},
        {"btn_navleft.png", kAnyTheme}, {"btn_navleft_selected.png", kAnyTheme}, {"btn_navright.png", kAnyTheme},
        {"btn_navright_selected.png", kAnyTheme},
        {"btn_pause.png", kAnyTheme}, {"btn_pause_selected.png", kAnyTheme},
        {"btn_hint.png", kAnyTheme}, {"btn_hint_selected.png", kAnyTheme}, {"btn_hint_disabled.png", kAnyTheme},
        {"btn_undo.png", kAnyTheme}, {"btn_undo_selected.png", kAnyTheme}, {"btn_undo_disabled.png", kAnyTheme},
        {"btn_reset.png", kAnyTheme}, {"btn_reset_selected.png", kAnyTheme}, {"btn_reset_disabled.png", kAnyTheme},
        {"btn_pause_wide.png", kAnyTheme}, {"btn_pause_selected_wide.png", kAnyTheme},
        {"btn_hint_wide.png", kAnyTheme}, {"btn_hint_selected_wide.png", kAnyTheme},
        {"btn_hint_disabled_wide.png", kAnyTheme},
        {"btn_undo_wide.png", kAnyTheme}, {"btn_undo_selected_wide.png", kAnyTheme},
        {"btn_undo_disabled_wide.png", kAnyTheme},
        {"btn_reset_wide.png", kAnyTheme}, {"btn_reset_selected_wide.png", kAnyTheme},
        {"btn_reset_disabled_wide.png", kAnyTheme},
        {"btn_bear_pause.png", 0}, {"btn_bear_hint.png", 0}, {"btn_bear_undo.png", 0}, {"btn_bear_reset.png", 0},
        {"cellstar1.png", kAnyTheme}, {"cellstar2.png", kAnyTheme}, {"cellstar3.png", kAnyTheme},
        {"result_relaxtext_cleared.png", kAnyTheme},
        {"dialog_menu.png", kAnyTheme}, {"dialog_tutorial.png", kAnyTheme}, {"waiting_alert.png", kAnyTheme},
        {"dialog_result.png", kAnyTheme}, {"dialog_result_pb01.png", kAnyTheme},
        {"Star01.png", kAnyTheme}, {"Star02.png", kAnyTheme}, {"Star03.png", kAnyTheme},
        {"dialog_result_pb00.png", 0}, {"dialog_result_relax_lm.png", 1}, {"dialog_result_rs.png", 2},
        {"btn_result_menu.png", 0}, {"btn_result_menu_selected.png", 0}, {"btn_result_next.png", 0},
        {"btn_result_next_selected.png", 0}, {"btn_result_retry.png", 0}, {"btn_result_retry_selected.png", 0},
        {"btn_result_menu.png", 1}, {"btn_result_menu_selected.png", 1}, {"btn_result_next.png", 1},
        {"btn_result_next_selected.png", 1}, {"btn_result_retry.png", 1}, {"btn_result_retry_selected.png", 1},
        {"btn_result.png", 2}, {"btn_result_selected.png", 2},
        {"dialog_result_relax.png", kAnyTheme},
        {"dialog_result_relax_pb.png", 0}, {"dialog_result_relax_pbb.png", 0},
        {"dialog_result_charecter_relax.png", 1}, {"dialog_result_relax_bear.png", 1},
        {"dialog_result_relax_clound.png", 1},
        {"dialog_result_relax_rs.png", 2}, {"dialog_result_relax_rsb.png", 2},
        {"topbar.png", kAnyTheme}, {"btn_navback.png", kAnyTheme}, {"btn_navback_selected.png", kAnyTheme},
        {"menubg.png", kAnyTheme}, {"titlebg.png", kAnyTheme}, {"titledrape.png", 2}, {"title.png", kAnyTheme},
        {"titlepombi.png", kAnyTheme}, {"copyright_txt.png", kAnyTheme},
        {"btn_title_play.png", kAnyTheme}, {"btn_title_play_selected.png", kAnyTheme},
        {"btn_title_puzzle.png", kAnyTheme}, {"btn_title_puzzle_selected.png", kAnyTheme},
        {"btn_title_option.png", kAnyTheme}, {"btn_title_option_selected.png", kAnyTheme},
        {"table_relax.png", kAnyTheme}, {"table_challenge.png", kAnyTheme},
        {"icon_relax.png", kAnyTheme}, {"icon_challenge.png", kAnyTheme},
        {"table_topcell.png", kAnyTheme}, {"table_midcell.png", kAnyTheme}, {"table_bottomcell.png", kAnyTheme},
        {"table_relaxicon.png", kAnyTheme}, {"table_challengeicon.png", kAnyTheme},
        {"new_puzzle_pack.png", kAnyTheme},
        {"puzzle_line.png", kAnyTheme}, {"previewPuzzleFrame.png", kAnyTheme}, {"puzzle_selected.png", kAnyTheme},
        {"themeDialog.png", kAnyTheme}, {"btn_theme_small.png", kAnyTheme},
        {"btn_theme_small_selected.png", kAnyTheme},
        {"table_topcell_option.png", kAnyTheme}, {"table_topcell_option_off.png", kAnyTheme},
        {"table_midcell_option.png", kAnyTheme},
        {"table_bottoncell_option.png", kAnyTheme},
        {"pombi_option.png", kAnyTheme}, {"candy_option.png", kAnyTheme},
        {"dialog_help.png", kAnyTheme},
        {"help01.png", kAnyTheme}, {"help02.png", kAnyTheme}, {"help03.png", kAnyTheme}, {"help04.png", kAnyTheme},
    };
    return frames;
}

// The sheets the build made, read as the game reads them: the shared sheets at launch, then a
// theme's two sheets by the theme id + 1.
class ThemeSheetsTest : public testing_support::EngineFixture {
protected:
    // The base fixture is set up first and torn down last, so the frames are removed while what it
    // prepared is still in place.
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils::shared().setResourceRoot(assetsDir());
        engine::FileUtils::shared().setSearchPaths({});
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        EngineFixture::TearDown();
    }

    // The shared sheets stay loaded under every theme; the themes page draws every theme's card
    // from them.
    void loadSharedAndTheme(int theme, const Density& density)
    {
        // Has to come first, because loadTheme empties the cache and would throw the shared frames
        // away again.
        loadTheme(theme, density);
        for (int sheet = 0; sheet < 3; ++sheet) {
            std::string name = std::string(density.folder) + "/shared-" + std::to_string(sheet) + ".plist";
            ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(name)) << name;
        }
    }

    // Leaves only this theme's two sheets in the cache. Without the clearing, a frame this theme
    // lacks could still be found from the theme before it. A failed ASSERT returns from this
    // helper only, not from the test, so callers still check each frame they use.
    void loadTheme(int theme, const Density& density)
    {
        engine::Director::shared()->setContentScaleFactor(density.scale);
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        cache.removeSpriteFrames();
        for (int sheet = 0; sheet < 2; ++sheet) {
            char name[64];
            // Sheet files count themes from 1: theme id 2 in hd gives "sheets/hd/theme03-0.plist"
            // and "sheets/hd/theme03-1.plist".
            std::snprintf(name, sizeof name, "%s/theme%02d-%d.plist", density.folder, theme + 1, sheet);
            ASSERT_TRUE(cache.addSpriteFramesWithFile(name)) << name;
        }
    }

    // Asks whether the frame exists before fetching it, so an absent name comes back as null and
    // the test can report it with its theme and density.
    static engine::SpriteFrame* frame(const char* name)
    {
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        return cache.hasSpriteFrame(name) ? cache.spriteFrameByName(name) : nullptr;
    }
};

}  // namespace

TEST_F(ThemeSheetsTest, EveryOfferedThemeHasTheFiveBlocksAtTheirCellSizes)
{
    // Sizes in points on a grid of 50-point cells: 50 x 150 is one cell wide and three high, 100 x
    // 50 is two wide and one high.
    struct Block {
        const char* frame;
        float width;
        float height;
    } blocks[] = {{"b02000.png", 50, 100}, {"b03000.png", 50, 150}, {"b02010.png", 100, 50},
                  {"b03010.png", 150, 50}, {"b02110.png", 100, 50}};
    for (const Density& density : kDensities) {
        for (int theme : kOfferedThemes) {
            loadTheme(theme, density);
            for (const Block& block : blocks) {
                engine::SpriteFrame* picture = frame(block.frame);
                ASSERT_NE(picture, nullptr) << block.frame << " of theme " << theme << " in " << density.folder;
                // Uses the untrimmed size, so a block whose picture has transparent margins still
                // counts as filling its cells. The hd frame has twice the pixels but must report
                // the same points.
                EXPECT_EQ(picture->getOriginalSize(), engine::Size(block.width, block.height))
                    << block.frame << " of theme " << theme << " in " << density.folder;
            }
        }
    }
}

TEST_F(ThemeSheetsTest, EveryOfferedThemeHoldsEveryFrameOfTheGameScreenAtBothDensities)
{
    for (const Density& density : kDensities) {
        for (int theme : kOfferedThemes) {
            loadTheme(theme, density);
            for (const GameFrame& wanted : gameFrames()) {
                // Frames tied to another theme are skipped. For theme 0, btn_bear_pause.png is
                // looked up and btn_result.png, which belongs to theme 2, is not.
                if (wanted.theme != kAnyTheme && wanted.theme != theme)
                    continue;
                // EXPECT rather than ASSERT lets the loop run on, so a single run lists every
                // absent frame and not just the first.
                EXPECT_NE(frame(wanted.name), nullptr) << wanted.name << " of theme " << theme << " in " << density.folder;
            }
        }
    }
}

// The backgrounds are the design area the board, the labels and the menu pages are placed on, and
// the hint arrow travels from a block's centre to its edge, so it must fit inside the smallest
// block's cell.
TEST_F(ThemeSheetsTest, BackgroundsCoverTheDesignAreaAndHintArrowsFitInACell)
{
    // The narrow side of the blocks: the smallest is 50 x 100 points, so an arrow within 50 x 50
    // fits whichever way the block lies.
    constexpr float kCell = 50.0f;
    for (const Density& density : kDensities) {
        for (int theme : kOfferedThemes) {
            loadTheme(theme, density);
            for (const char* background : {"relaxui.png", "challengeui.png"}) {
                engine::SpriteFrame* picture = frame(background);
                ASSERT_NE(picture, nullptr) << background;
                // Must be exact, not merely large enough, since positions on the screen are given
                // within this 320 x 480 area.
                EXPECT_EQ(picture->getOriginalSize(), engine::Size(320, 480))
                    << background << " of theme " << theme << " in " << density.folder;
            }
            for (const char* arrow : {"hintguide_left.png", "hintguide_right.png", "hintguide_up.png", "hintguide_down.png"}) {
                engine::SpriteFrame* picture = frame(arrow);
                ASSERT_NE(picture, nullptr) << arrow;
                // Both sides are held to the cell for each arrow, whichever way it points. A size
                // of exactly 50 is allowed.
                EXPECT_LE(picture->getOriginalSize().width, kCell) << arrow << " of theme " << theme;
                EXPECT_LE(picture->getOriginalSize().height, kCell) << arrow << " of theme " << theme;
            }
        }
    }
}

// Pictures that replace each other on one sprite (an animation frame, an earned star dropped into
// its slot, a pressed button) must share their size, or the sprite jumps when they swap.
TEST_F(ThemeSheetsTest, PicturesThatSwapOnOneSpriteShareTheirSize)
{
    // The theme narrows a pair the way it does in the frame list: a pair marked 0 is compared only
    // while theme 0 is loaded, as the other themes need not have those pictures.
    struct Pair {
        const char* first;
        const char* second;
        int theme;
    } pairs[] = {{"dialog_result_pb00.png", "dialog_result_pb01.png", 0},
                 {"Star01.png", "Star02.png", kAnyTheme},
                 {"btn_result_next.png", "btn_result_next_selected.png", 0},
                 {"btn_result.png", "btn_result_selected.png", 2},
                 {"btn_title_play.png", "btn_title_play_selected.png", kAnyTheme},
                 {"btn_navback.png", "btn_navback_selected.png", kAnyTheme},
                 {"btn_theme_small.png", "btn_theme_small_selected.png", kAnyTheme},
                 {"table_relax.png", "table_challenge.png", kAnyTheme},
                 {"table_topcell_option.png", "table_topcell_option_off.png", kAnyTheme}};
    for (const Density& density : kDensities) {
        for (int theme : kOfferedThemes) {
            loadTheme(theme, density);
            for (const Pair& pair : pairs) {
                if (pair.theme != kAnyTheme && pair.theme != theme)
                    continue;
                engine::SpriteFrame* first = frame(pair.first);
                engine::SpriteFrame* second = frame(pair.second);
                // Both frames are checked before their sizes are read, because an absent one is
                // null and would be dereferenced in the comparison.
                ASSERT_NE(first, nullptr) << pair.first << " of theme " << theme;
                ASSERT_NE(second, nullptr) << pair.second << " of theme " << theme;
                // Compares untrimmed sizes. Two pictures may be trimmed differently, as a pressed
                // button with a smaller drawing would be, and still swap without a jump.
                EXPECT_EQ(first->getOriginalSize(), second->getOriginalSize())
                    << pair.first << " and " << pair.second << " of theme " << theme << " in " << density.folder;
            }
        }
    }
}

// Rows stacked into one list (the browser tables, the options rows) line up only when they are
// equally wide, and the themes page sizes every cell from one card.
TEST_F(ThemeSheetsTest, PicturesStackedIntoOneListShareTheirWidth)
{
    // Each inner list is one stack of rows. Lists are not compared with each other, so the options
    // rows may have another width than the browser tables.
    const std::vector<std::vector<const char*>> lists = {
        {"table_topcell.png", "table_midcell.png", "table_bottomcell.png", "puzzle_line.png"},
        {"table_topcell_option.png", "table_midcell_option.png", "table_bottoncell_option.png"}};
    for (const Density& density : kDensities) {
        for (int theme : kOfferedThemes) {
            loadTheme(theme, density);
            for (const std::vector<const char*>& list : lists) {
                // The first row sets the width for its list. It is also compared with itself in
                // the loop, which does no harm and keeps the loop simple.
                engine::SpriteFrame* first = frame(list.front());
                ASSERT_NE(first, nullptr) << list.front();
                for (const char* row : list) {
                    engine::SpriteFrame* picture = frame(row);
                    ASSERT_NE(picture, nullptr) << row << " of theme " << theme;
                    // Only the width has to agree; rows may differ in height, as a thin divider
                    // does from a full cell.
                    EXPECT_EQ(picture->getOriginalSize().width, first->getOriginalSize().width)
                        << row << " of theme " << theme << " in " << density.folder;
                }
            }
        }
    }
}

// Whatever theme is in use, the themes page shows the card and emblem of every offered theme and
// the selection frame, all from frames of the sheets then loaded.
TEST_F(ThemeSheetsTest, EveryThemesCardIsFoundUnderEveryOfferedTheme)
{
    // These come from the shared sheets, so all three must be found whichever theme is loaded
    // beside them.
    const char* const cards[] = {"theme_pb.png", "theme_lm.png", "theme_rs.png"};
    for (const Density& density : kDensities) {
        for (int theme : kOfferedThemes) {
            loadSharedAndTheme(theme, density);
            // One card serves as the measure for all three. Looking it up first, with an ASSERT,
            // keeps the size comparison below from reading a null frame.
            engine::SpriteFrame* sizing = frame("theme_lm.png");
            ASSERT_NE(sizing, nullptr) << "theme_lm.png under theme " << theme;
            for (const char* card : cards) {
                engine::SpriteFrame* picture = frame(card);
                ASSERT_NE(picture, nullptr) << card << " under theme " << theme << " in " << density.folder;
                EXPECT_EQ(picture->getOriginalSize(), sizing->getOriginalSize()) << card;
            }
            for (int shown : kOfferedThemes) {
                char icon[32];
                // The id goes in as it is, without the + 1 used for the theme sheet files: theme 0
                // gives "icon_theme_00.png".
                std::snprintf(icon, sizeof icon, "icon_theme_0%d.png", shown);
                EXPECT_NE(frame(icon), nullptr) << icon << " under theme " << theme << " in " << density.folder;
            }
            EXPECT_NE(frame("theme_cell_selected.png"), nullptr) << "under theme " << theme;
        }
    }
}

// Loads the shared sheets without any theme beside them, so the splash has to come from these
// three and not from a theme sheet.
TEST_F(ThemeSheetsTest, TheSharedSheetsLoadAtBothDensitiesWithTheSplash)
{
    for (const char* folder : {"sheets/sd", "sheets/hd"}) {
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        // Drops the frames of the density before, so that an sd splash cannot stand in for an
        // absent hd one.
        cache.removeSpriteFrames();
        for (int sheet = 0; sheet < 3; ++sheet) {
            std::string name = std::string(folder) + "/shared-" + std::to_string(sheet) + ".plist";
            EXPECT_TRUE(cache.addSpriteFramesWithFile(name)) << name;
        }
        EXPECT_TRUE(cache.hasSpriteFrame("splash.png")) << folder;
    }
    // Loading must also be silent: any line logged on the way fails the test. The streamed message
    // is evaluated only on failure, when the list is not empty, so front() has a line to show.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}
