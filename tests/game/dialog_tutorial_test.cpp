/*
 * Checks the one-time tutorials that cover the first hint and the first undo. A dialog slides in,
 * pauses, and from then on takes taps that turn its pages; the last tap, or the back key, slides
 * it out and lets the game go on. The tests step exact numbers of frames to stand before or after
 * those points. They also read the config table to see that a tutorial is marked as shown while it
 * is still open.
 */
#include "hint_fixture.h"

#include "ui/StrokeLabelTTF.h"

#include <gtest/gtest.h>

#include <string>

namespace game_testing {
namespace {

using TutorialDialogTest = HintFixture;

constexpr const char* kPage2 = "Determine on your own how far you need to move. The hint is limited so use it wisely.";
constexpr const char* kPage3 = "The hint will be increased when you earn 3 stars in a Challenge Mode puzzle.";
// The slide (0.2 s) and the pause after it (1 s), in frames, and the slide out.
constexpr int kArrivalFrames = 73;
// At 60 frames a second 0.2 s are 12 frames, and one more carries the step past the end. The
// arrival above is 12 + 60 + 1 = 73 in the same way.
constexpr int kSlideFrames = 13;

// A point inside the dialog's window, unlike the two edge points tapped in the first test.
engine::Point middle() { return {160, 240}; }

TEST_F(TutorialDialogTest, TheFirstHintShowsItsTutorialWhichTakesThreeTapsAfterItsArrival)
{
    launchWith({.hintTutorial = true});
    takeHint();
    TutorialDialog* dialog = tutorial(Game::kHintTutorialTag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), Game::kDialogZOrder);
    EXPECT_EQ(usersRow("SELECT tutorial_hint FROM config"), "0") << "saved as soon as it is shown";
    EXPECT_FALSE(game->getButtonMenu()->isTouchEnabled());

    // Taps while it slides in and waits do nothing, and reach no block either.
    step(10);
    tap(hintBlock());
    step(30);
    tapAt(middle());
    EXPECT_EQ(dialog->getPage(), 1);
    EXPECT_EQ(hintBlock()->getGridPos(), engine::Point(5, 1));
    EXPECT_FALSE(dialog->getTapLabel()->isVisible());

    // The steps of 10 and 30 above are part of the arrival, which leaves 73 - 40 = 33 frames.
    step(kArrivalFrames - 40);
    EXPECT_TRUE(dialog->isTapEnabled());
    EXPECT_TRUE(dialog->getTapLabel()->isVisible());
    // A tap on the window's edge is not inside it.
    tapAt({0, 240});
    tapAt({160, 480});
    EXPECT_EQ(dialog->getPage(), 1);

    // The dialog takes the taps, also those on the block the guide has switched on.
    tap(hintBlock());
    EXPECT_EQ(dialog->getPage(), 2);
    EXPECT_EQ(dialog->getMessageLabel()->getString(), kPage2);
    tapAt(middle());
    EXPECT_EQ(dialog->getMessageLabel()->getString(), kPage3);
    tap(hintBlock());
    step(kSlideFrames);
    EXPECT_EQ(tutorial(Game::kHintTutorialTag), nullptr);
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
    EXPECT_TRUE(isRegistered(hintBlock()));

    // The second hint has no tutorial.
    puzzle()->deactivateHintGuide();
    takeHint();
    EXPECT_EQ(tutorial(Game::kHintTutorialTag), nullptr);
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
}

TEST_F(TutorialDialogTest, TheFirstUndoShowsItsTutorialAndUndoesOnceItHasSlidOut)
{
    struct Case {
        const char* what;
        bool backKeyDuringTheSlideIn;
    };
    // Both ways of closing must lead to the same undo, so the checks after the branch are shared.
    for (const Case& c : {Case{"one tap after the arrival", false}, Case{"the back key while it slides in", true}}) {
        SCOPED_TRACE(c.what);
        launchWith({.undoTutorial = true});
        drag(block(0), {{0, -cell()}});
        step(kSnapFrames);
        game->getUndoButton()->activate();
        TutorialDialog* dialog = tutorial(Game::kUndoTutorialTag);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(usersRow("SELECT tutorial_undo FROM config"), "0");
        EXPECT_EQ(dialog->getPageCount(), 1);
        EXPECT_FALSE(game->getPuzzle()->areBlocksEnabled());

        if (c.backKeyDuringTheSlideIn) {
            // Three frames are well within the 12 of the slide in, when a tap would still do
            // nothing but the back key already closes the dialog.
            step(3);
            game->keyBackClicked();
            game->keyBackClicked();  // a second one while it leaves changes nothing
        } else {
            step(kArrivalFrames);
            tapAt(middle());
        }
        EXPECT_EQ(game->moveCount(), 1) << "the undo waits for the slide out";
        step(kSlideFrames);
        EXPECT_EQ(tutorial(Game::kUndoTutorialTag), nullptr);
        EXPECT_EQ(game->moveCount(), 0);
        EXPECT_EQ(labelText(Game::kMoveCountLabelTag), "0");
        // The count drops as soon as the dialog is gone, but the block needs some frames to travel
        // back to (5, 1).
        step(10);
        EXPECT_EQ(block(0)->getGridPos(), engine::Point(5, 1));
        EXPECT_TRUE(game->getPuzzle()->areBlocksEnabled());

        // The next undo has no tutorial.
        drag(block(0), {{0, -cell()}});
        step(kSnapFrames);
        game->getUndoButton()->activate();
        EXPECT_EQ(tutorial(Game::kUndoTutorialTag), nullptr);
        // Without a tutorial the undo counts at once, with no frame stepped in between.
        EXPECT_EQ(game->moveCount(), 0);
    }
}

TEST_F(TutorialDialogTest, TheFirstUndoDuringAFreshHintStillAsksOnceItsTutorialIsDone)
{
    launchWith({.undoTutorial = true});
    drag(block(0), {{0, -cell()}});
    step(kSnapFrames);
    takeHint();
    // Dropping earlier alerts makes the size of 1 below mean the undo's own question.
    host.alerts.clear();
    game->getUndoButton()->activate();
    step(kArrivalFrames);
    tapAt(middle());
    step(kSlideFrames);
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts.back().tag, Game::kAlertHintUndo);
    // The move still stands, because the undo now waits for the answer to the alert.
    EXPECT_EQ(game->moveCount(), 1);
}

}  // namespace
}  // namespace game_testing
