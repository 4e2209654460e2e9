/*
 * Drives the options page of the menus and checks its layout, its sound switch and the question
 * that guards a reset of the statistics. openOptions builds the menus and fills `options`, which
 * the other row helpers dereference, so it has to run before them. Rows are worked either by
 * calling their handlers or by a simulated finger, and the outcome is read from captions,
 * pictures, the reloaded configuration and the alerts that `host` records. Where a test loops over
 * stored settings, the director is reset after every round and the page is opened anew.
 */
#include "MenusFixture.h"

#include "engine/finger.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "menus/MenuPages.h"
#include "menus/OptionsMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menus_testing {
namespace {

class OptionsPage : public MenusFixture {
protected:
    // Waits one slide so that the page rests in place before a test measures or touches it. The
    // return type must stay void because ASSERT_NE returns from the function it stands in.
    void openOptions()
    {
        openMenus(kOptionsMenuPage);
        advance(MenuLayer::kSlideDuration);
        options = dynamic_cast<OptionsMenu*>(page(kOptionsMenuPage));
        ASSERT_NE(options, nullptr);
    }
    engine::MenuItemSprite* row(OptionsMenu::Row which) const { return options->getRow(which); }
    std::string caption(OptionsMenu::Row which) const
    {
        // A missing label gives a placeholder text, so the comparison fails with a readable
        // message. The row itself has to exist.
        auto* label = dynamic_cast<engine::LabelTTF*>(row(which)->getChildByTag(OptionsMenu::kCaptionTag));
        return label ? label->getString() : "<no caption>";
    }
    // The back key, then long enough for a slide to end and the next page to be shown.
    void pressBackAndWait()
    {
        engine::Director::shared()->getKeypadDispatcher().dispatchBackClicked();
        advance(MenuLayer::kSlideDuration);
        step();
    }
    // Goes straight to the handler and not through a touch, so a press ignored in a test was
    // turned down by the page's own logic.
    void pressReset() { options->resetStatsButtonDidPress(row(OptionsMenu::kResetRow)); }
    // A finger down and up on the row's centre, as a player taps.
    void tap(OptionsMenu::Row which) const
    {
        const engine::Size& size = row(which)->getContentSize();
        // The content size is in the row's own coordinates, which start at its corner, so half of
        // it is the centre; the finger needs that point in world coordinates.
        engine::Point centre = row(which)->convertToWorldSpace({size.width / 2, size.height / 2});
        test_finger::Finger finger;
        finger.down(centre);
        finger.up(centre);
    }
    // Whether the caption is drawn after (above) the row's pictures.
    bool captionOnTop(OptionsMenu::Row which) const
    {
        const auto& children = row(which)->getChildren();
        return !children.empty() && children.back()->getTag() == OptionsMenu::kCaptionTag;
    }
    // Whether the row's normal and selected images both show the sheet's frame of that name.
    bool rowShows(OptionsMenu::Row which, const char* frameName) const
    {
        // Looked up at every call because a theme change puts other pictures under the same names.
        // An unknown name makes the result false.
        engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
        auto* normal = dynamic_cast<engine::Sprite*>(row(which)->getNormalImage());
        auto* selected = dynamic_cast<engine::Sprite*>(row(which)->getSelectedImage());
        return frame && normal && selected && normal->isFrameDisplayed(frame) && selected->isFrameDisplayed(frame);
    }

    OptionsMenu* options = nullptr;
};

TEST_F(OptionsPage, TheRowsStackDownFromBelowTheNavigationBar)
{
    openOptions();
    engine::Size win = engine::Director::shared()->getWinSize();
    EXPECT_EQ(options->getMenu()->getPosition(), engine::Point(win.width / 2, win.height / 2));
    // The menu sits at the window's centre, so row positions count from there. With a window 960
    // high, a bar of 90 and a gap of 10, the first row would be at 480 - 90 - 10 = 380.
    float y = win.height / 2 - options->getNavigationBar()->getContentSize().height - OptionsMenu::kFirstRowGap;
    for (unsigned r = 0; r < OptionsMenu::kRowCount; ++r) {
        SCOPED_TRACE(r);
        engine::MenuItemSprite* item = row(static_cast<OptionsMenu::Row>(r));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getPosition(), engine::Point(0, y));
        // Rows follow one another without a gap: with heights of 80, a first row at 380 puts the
        // next ones at 300 and 220.
        y -= item->getContentSize().height;
    }
    EXPECT_EQ(caption(OptionsMenu::kThemesRow), "Themes");
    EXPECT_EQ(caption(OptionsMenu::kResetRow), "Reset");
}

// Each touch flips the setting, saves it and recaptions the row; a stored value other than 0 and
// 1 counts as on.
TEST_F(OptionsPage, TheSoundSwitchFlipsAndIsSavedAtEveryTouch)
{
    struct Case {
        int stored;
        const char* first;
        unsigned afterOne;
        const char* afterOneCaption;
    };
    // The last case stores 5, which shows as on. The first touch saves 0 and the second saves 1,
    // so the 5 does not come back.
    const Case cases[] = {
        {1, "Sound On", 0, "Sound Off"},
        {0, "Sound Off", 1, "Sound On"},
        {5, "Sound On", 0, "Sound Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written before the page opens, since the first caption has to come from the stored
        // value.
        usersSql("UPDATE config SET sound=" + std::to_string(c.stored));
        openOptions();
        EXPECT_EQ(caption(OptionsMenu::kSoundRow), c.first);
        options->soundButtonDidPress(row(OptionsMenu::kSoundRow));
        EXPECT_EQ(caption(OptionsMenu::kSoundRow), c.afterOneCaption);
        // Loads the configuration again, so that the check compares what was saved and not what
        // the touch left in memory.
        globals()->initializeConfiguration();
        EXPECT_EQ(globals()->getConfig()->getSound(), c.afterOne) << "saved";
        options->soundButtonDidPress(row(OptionsMenu::kSoundRow));
        // The second touch must bring the opposite of the first: afterOne 0 leads to "Sound On"
        // and 1 - 0 = 1. As afterOne is 0 or 1, the unsigned subtraction cannot wrap.
        EXPECT_EQ(caption(OptionsMenu::kSoundRow), c.afterOne ? "Sound Off" : "Sound On");
        globals()->initializeConfiguration();
        EXPECT_EQ(globals()->getConfig()->getSound(), 1 - c.afterOne) << "saved";
        // Ends this round's menus; `options` must not be used again until openOptions has set it
        // anew.
        engine::Director::shared()->reset();
    }
}

// The Sound row's speaker is crossed out while sound is off, from the page's first frame and after
// every tap, in every theme.
TEST_F(OptionsPage, TheSoundRowsSpeakerFollowsTheSetting)
{
    for (int theme : {0, 1, 2}) {
        SCOPED_TRACE(theme);
        usersSql("UPDATE config SET sound=0, theme=" + std::to_string(theme));
        openOptions();
        EXPECT_TRUE(rowShows(OptionsMenu::kSoundRow, "table_topcell_option_off.png"));
        tap(OptionsMenu::kSoundRow);
        EXPECT_EQ(caption(OptionsMenu::kSoundRow), "Sound On");
        EXPECT_TRUE(rowShows(OptionsMenu::kSoundRow, "table_topcell_option.png"));
        // A picture that came after the caption among the row's children would be drawn over it,
        // so the order is checked once the pictures have changed.
        EXPECT_TRUE(captionOnTop(OptionsMenu::kSoundRow));
        tap(OptionsMenu::kSoundRow);
        EXPECT_EQ(caption(OptionsMenu::kSoundRow), "Sound Off");
        EXPECT_TRUE(rowShows(OptionsMenu::kSoundRow, "table_topcell_option_off.png"));
        EXPECT_EQ(globals()->getConfig()->getSound(), 0u);
        EXPECT_TRUE(rowShows(OptionsMenu::kThemesRow, "table_midcell_option.png")) << "other rows keep theirs";
        engine::Director::shared()->reset();
    }
}

// Handlers are called directly while the question waits, and none may act: no second alert, no
// flipped sound, no page change. Answering has to release the page, which the final back key
// proves.
TEST_F(OptionsPage, WhileTheResetQuestionIsOpenRowsAndTheBackKeyAreIgnored)
{
    openOptions();
    // The arguments are puzzle, pack, mode and moves; the record is there to show whether an
    // answer erased it.
    globals()->setMovesForPuzzle(3, 1, 0, 17);
    pressReset();
    ASSERT_EQ(host.alerts.size(), 1u);
    const MenusHost::Alert& question = host.alerts.back();
    EXPECT_EQ(question.tag, OptionsMenu::kResetAlertTag);
    EXPECT_EQ(question.title, "Reset Statistics");
    EXPECT_EQ(question.message, "Do you really want to reset your statistics?\nAll your records will be removed.");
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"Yes", "No", "See Statistics"}));

    pressReset();
    options->soundButtonDidPress(row(OptionsMenu::kSoundRow));
    options->creditsButtonDidPress(row(OptionsMenu::kCreditsRow));
    pressBackAndWait();
    EXPECT_EQ(host.alerts.size(), 1u) << "asked twice";
    EXPECT_EQ(caption(OptionsMenu::kSoundRow), "Sound On");
    EXPECT_EQ(shownPage(), kOptionsMenuPage);
    // An unmoved page shows that the back key did not even begin a slide.
    EXPECT_EQ(options->getPositionX(), 0);

    // The answer is an index into the question's buttons: 0 is "Yes", 1 is "No".
    answerAlert(1);
    EXPECT_EQ(globals()->movesForPuzzle(3, 1, 0), 17) << "No resets nothing";
    EXPECT_EQ(host.alerts.size(), 1u);
    pressBackAndWait();
    EXPECT_EQ(shownPage(), kMainMenuPage);
}

TEST_F(OptionsPage, YesResetsRecordsStatisticsAndProfileAndSaysSo)
{
    openOptions();
    globals()->setMovesForPuzzle(3, 1, 0, 17);
    globals()->setMovesForPuzzle(4, 2, 1, 21);
    globals()->getStatistics()->setValue(9, "puzzlemaster.count");
    // The pointer is kept across the reset and read afterwards, so the reset has to change this
    // profile in place and not put another one in its stead.
    PlayerProfile* profile = globals()->currentProfile();
    profile->setMode(1);
    profile->setCurrentPack(2);
    profile->setCurrentPuzzle(40);
    // Differs from the 10 expected after the reset, so the later check can tell a refilled value
    // from an untouched one.
    profile->setHintPoint(2);
    pressReset();
    answerAlert(0);

    EXPECT_EQ(globals()->movesForPuzzle(3, 1, 0), 0);
    EXPECT_EQ(globals()->movesForPuzzle(4, 2, 1), 0);
    // Without this reload, records cleared in memory but left in the files would pass unnoticed.
    globals()->loadStatisticsFromFile();
    EXPECT_EQ(globals()->movesForPuzzle(4, 2, 1), 0) << "the record files were written";
    EXPECT_EQ(globals()->getStatistics()->valueForStat("puzzlemaster.count"), 0);
    EXPECT_EQ(profile->getCurrentPack(), 0u);
    EXPECT_EQ(profile->getCurrentPuzzle(), 0u);
    EXPECT_EQ(profile->getHintPoint(), 10);

    ASSERT_EQ(host.alerts.size(), 2u);
    const MenusHost::Alert& done = host.alerts.back();
    EXPECT_EQ(done.tag, 0);
    EXPECT_EQ(done.handle, 0) << "nobody hears the answer";
    EXPECT_EQ(done.message, "Your statistics have been reset.");
    EXPECT_EQ(done.buttons, std::vector<std::string>{"OK"});
    // The done alert is still unanswered here. It must not be counted as open, or the back key
    // below would be ignored as it is during the question.
    EXPECT_EQ(options->getOpenAlerts(), 0) << "the done alert does not hold the page";
    pressBackAndWait();
    EXPECT_EQ(shownPage(), kMainMenuPage);
}

}  // namespace
}  // namespace menus_testing
