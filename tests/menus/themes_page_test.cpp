/*
 * Checks the themes page: which cell stands for which theme, what a touch saves and reloads, and
 * which pictures later scenes are built with. openThemes stores a theme, opens the menus and fills
 * `themes`, which the cell helpers need. Tests that expect nothing to happen plant marker values
 * which a save or reload would overwrite. Tests that expect a change compare textures or scenes by
 * address and hold the old object in a RefPtr meanwhile. The last two tests use a page or labels
 * without opening the menus.
 */
#include "MenusFixture.h"

#include "engine/finger.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "game/Game.h"
#include "menus/MenuPages.h"
#include "menus/ThemesMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace menus_testing {
namespace {

class ThemesPage : public MenusFixture {
protected:
    // The menus on the themes page, slid in, with `theme` configured.
    void openThemes(int theme)
    {
        // The theme has to be stored before the menus open, as they are built with the configured
        // one.
        usersSql("UPDATE config SET theme=" + std::to_string(theme));
        openMenus(kThemesMenuPage);
        advance(MenuLayer::kSlideDuration);
        themes = dynamic_cast<ThemesMenu*>(page(kThemesMenuPage));
        ASSERT_NE(themes, nullptr);
        ASSERT_NE(themes->getTableView(), nullptr);
    }

    engine::TableViewCell* cell(unsigned idx) const { return themes->getTableView()->cellAtIndex(idx); }
    bool framed(unsigned idx) const
    {
        // A missing cell or a missing frame counts as not framed, so tests that depend on the cell
        // assert it separately.
        engine::Node* frame = cell(idx) ? cell(idx)->getChildByTag(ThemesMenu::kCellSelectTag) : nullptr;
        return frame && frame->isVisible();
    }
    // A finger down and up on the cell's centre, as a player taps.
    void tap(unsigned idx) const
    {
        // The cell must exist: it is dereferenced here without a check.
        const engine::Size& size = cell(idx)->getContentSize();
        engine::Point centre = cell(idx)->convertToWorldSpace({size.width / 2, size.height / 2});
        test_finger::Finger finger;
        finger.down(centre);
        finger.up(centre);
    }
    // The stored value of a column of the configuration row.
    int storedConfig(const char* column) const
    {
        std::string value = usersRow(std::string("SELECT ") + column + " FROM config");
        // The -1 stands for a missing row or value and differs from the values the tests expect.
        return value.empty() ? -1 : std::atoi(value.c_str());
    }

    ThemesMenu* themes = nullptr;
};

TEST_F(ThemesPage, TheCellsReadTheme2Then0Then1WithTheFrameOnTheThemeInUse)
{
    // Listed by cell and not by theme: cell 0 is theme 2, cell 1 is theme 0 and cell 2 is theme 1.
    const char* const titles[] = {"Rosabel", "Pombi", "Lumetta"};
    for (int theme : {0, 1, 2}) {
        SCOPED_TRACE(theme);
        openThemes(theme);
        for (unsigned idx = 0; idx < ThemesMenu::kCellCount; ++idx) {
            ASSERT_NE(cell(idx), nullptr);
            auto* title = dynamic_cast<engine::LabelTTF*>(cell(idx)->getChildByTag(ThemesMenu::kCellLabelTag));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getString(), titles[idx]);
            if (idx > 0) {
                EXPECT_LT(cell(idx)->getPositionY(), cell(idx - 1)->getPositionY()) << "from the top down";
            }
            // Checks the framed cell and the unframed ones alike. With theme 0 in use,
            // convertID(1) is 0, so cell 1 must have the frame and cells 0 and 2 must not.
            EXPECT_EQ(framed(idx), static_cast<int>(ThemesMenu::convertID(idx)) == theme) << "cell " << idx;
        }
        engine::Director::shared()->reset();
    }
}

TEST_F(ThemesPage, TouchingTheThemeInUseChangesAndWritesNothing)
{
    openThemes(0);
    // Changes the stored row behind the loaded configuration. Saving the configuration would put
    // the sound value from memory over the 7.
    usersSql("UPDATE config SET sound=7");
    // A marker path that loading a theme would replace. It is set after the page is open, so the
    // pictures already shown do not depend on it.
    engine::FileUtils::shared().setSearchPaths({"untouched/"});
    // Cell 1 is theme 0, the one opened above.
    tap(1);
    EXPECT_TRUE(framed(1));
    EXPECT_FALSE(framed(0) || framed(2));
    EXPECT_EQ(globals()->getConfig()->getTheme(), 0);
    EXPECT_EQ(storedConfig("sound"), 7) << "the configuration was written";
    EXPECT_EQ(engine::FileUtils::shared().searchPaths(), std::vector<std::string>{"untouched/"})
        << "the theme was reloaded";
}

TEST_F(ThemesPage, AnotherThemeIsSavedAndUsedByTheGameStartedAfterwards)
{
    openThemes(0);
    engine::SpriteFrame* oldUndo = engine::SpriteFrameCache::shared().spriteFrameByName("btn_undo.png");
    ASSERT_NE(oldUndo, nullptr);
    // Holding the old texture keeps its memory in use, so a new texture cannot get the same
    // address and be taken for the old one. The texture is held because the frame itself may go
    // when the sheets are reloaded.
    engine::RefPtr<engine::Texture2D> oldSheet = oldUndo->getTexture();
    // Cell 0 is theme 2, so the frame, the configuration, the stored row and the search path must
    // all move to 2.
    tap(0);
    EXPECT_TRUE(framed(0)) << "the frame moves at once";
    EXPECT_FALSE(framed(1) || framed(2));
    EXPECT_EQ(globals()->getConfig()->getTheme(), 2);
    EXPECT_EQ(storedConfig("theme"), 2);
    EXPECT_EQ(engine::FileUtils::shared().searchPaths(), std::vector<std::string>{"640x960/02/"});
    EXPECT_EQ(globals()->getThemeSoundName("sound/click.mp3"), "sound/click_RS.mp3");

    // Built after the touch, so its buttons have to come from the new theme's sheet.
    engine::Scene* scene = Game::scene();
    ASSERT_NE(scene, nullptr);
    auto* game = dynamic_cast<Game*>(scene->getChildByTag(Game::kLayerTag));
    ASSERT_NE(game, nullptr);
    auto* undo = dynamic_cast<engine::MenuItemSprite*>(game->getUndoButton());
    ASSERT_NE(undo, nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(undo->getNormalImage());
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->getTexture(), oldSheet.get()) << "the game shows the old theme's button";
    engine::SpriteFrame* newUndo = engine::SpriteFrameCache::shared().spriteFrameByName("btn_undo.png");
    // Being different from the old texture is not enough; the picture must also come from the
    // sheet now in the cache.
    EXPECT_EQ(picture->getTexture(), newUndo->getTexture());
}

// Pages built before a theme change keep the old pictures: leaving the page after a change opens
// new menus on the page it returns to, all built with the new theme; without a change the menus stay.
TEST_F(ThemesPage, LeavingAfterAnotherThemeWasPickedOpensMenusBuiltWithIt)
{
    struct Case {
        unsigned touched;
        bool rebuilt;
    };
    // Cell 1 is theme 0, already in use, so the same menus stay; cell 0 picks theme 2 and calls
    // for new ones.
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.touched);
        openThemes(0);
        // Names the page that the back key returns to, which is also the page the new menus must
        // open on.
        globals()->setMenuPageToShow(kOptionsMenuPage);
        // Keeps the first scene alive after it is replaced; otherwise a new scene could be created
        // at its address and the comparison below would see no change.
        engine::RefPtr<MenuScene> before(menus);
        tap(c.touched);
        themes->keyBackClicked();
        advance(MenuLayer::kSlideDuration);
        step();
        // The running scene is fetched again because `menus` and `themes` belong to the menus
        // opened at the start, which may have been replaced by now.
        auto* shown = dynamic_cast<MenuScene*>(runningScene());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown != before.get(), c.rebuilt);
        EXPECT_EQ(shown->getMultiplex()->getEnabledLayerIndex(), kOptionsMenuPage);
        // The wallpaper strips first, then the glow.
        ASSERT_GE(shown->getChildren().size(), 2u);
        engine::Node* wall = shown->getChildren().front().get();
        ASSERT_FALSE(wall->getChildren().empty());
        auto* strip = dynamic_cast<engine::Sprite*>(wall->getChildren().front().get());
        // A sprite made now loads the picture through the current search path, so its texture is
        // the one the wallpaper should share.
        engine::RefPtr<engine::Sprite> currentStrip(engine::Sprite::create("relaxwall.png"));
        ASSERT_TRUE(strip && currentStrip);
        EXPECT_EQ(strip->getTexture(), currentStrip->getTexture()) << "the menus show another theme's wallpaper";
        auto* glow = dynamic_cast<engine::Sprite*>(shown->getChildren()[1].get());
        ASSERT_NE(glow, nullptr);
        engine::SpriteFrame* current = engine::SpriteFrameCache::shared().spriteFrameByName("menubg.png");
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(glow->getTexture(), current->getTexture()) << "the menus show another theme's glow";
        engine::Director::shared()->reset();
    }
}

TEST_F(ThemesPage, ThePlayButtonIsThereOnTallWindowsOnly)
{
    struct Case {
        int width;
        int height;
        bool play;
    };
    // The two middle cases pin the limit to a single pixel: at a width of 720, a height of 1183
    // has no button and 1184 has one.
    const Case cases[] = {{640, 960, false}, {720, 1183, false}, {720, 1184, true}, {720, 1280, true}};
    launch([] { return engine::Scene::create(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Director::shared()->setBackend(engine::SoftwareBackend::create(c.width, c.height));
        // Runs after the new backend is in place and before the page is created, so that both work
        // with this round's window size.
        globals()->init();
        ThemesMenu* page = ThemesMenu::create();
        ASSERT_NE(page, nullptr);
        // The page is created by itself here, outside a menu scene, so the test has to build its
        // menus.
        page->initMenus();
        EXPECT_EQ(page->getPlayMenu() != nullptr, c.play);
    }
}

TEST_F(ThemesPage, AJapaneseLabelWiderThanTheCardShrinksWithItsShadow)
{
    launch([] { return engine::Scene::create(); });
    // The same name once and three times over, to get a short label and a long one in the same
    // font.
    for (const std::string text : {"ロザベル", "ロザベル・ロザベル・ロザベル"}) {
        SCOPED_TRACE(text);
        auto* label = engine::LabelTTF::create(text, "mplus-1c-bold.ttf", 21);
        auto* shadow = engine::LabelTTF::create(text, "mplus-1c-bold.ttf", 21);
        // Measured before fitting, because fitLabelWidth may change the size. The expectation
        // follows from the measured width and not from a guess about the font.
        bool wide = label->getContentSize().width > ThemesMenu::kFittedWidth;
        float width = label->getContentSize().width;
        ThemesMenu::fitLabelWidth(label, shadow);
        // Works both ways: a label that is too wide must shrink and one that fits must keep its
        // size of 21.
        EXPECT_EQ(label->getFontSize() < 21, wide);
        // The shadow has to take the label's size, or its letters would no longer lie under the
        // label's.
        EXPECT_EQ(shadow->getFontSize(), label->getFontSize());
        if (wide) {
            EXPECT_LT(label->getContentSize().width, width);
        }
    }
}

}  // namespace
}  // namespace menus_testing
