/*
 * Builds the waiting dialog through the game, adds it to the puzzle and checks its size, its panel
 * and the place of its message.
 */
#include "hint_fixture.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "game/dialogs/WaitingDialog.h"

#include <gtest/gtest.h>

namespace game_testing {
namespace {

using WaitingDialogTest = HintFixture;

TEST_F(WaitingDialogTest, ThePanelSitsInTheMiddleOfThePuzzleWithItsMessage)
{
    launchWith({});
    // A null message gives no dialog at all, so a caller has to check the result before adding it.
    EXPECT_EQ(WaitingDialog::dialogWithMessage(nullptr), nullptr);

    auto* dialog = dynamic_cast<WaitingDialog*>(game->createWaitingDialog("Solving puzzle..."));
    ASSERT_NE(dialog, nullptr);
    puzzle()->addChild(dialog, Puzzle::kWaitingDialogZOrder, Puzzle::kWaitingDialogTag);
    // The dialog covers the whole puzzle, so the panel's position is in the puzzle's own
    // coordinates.
    EXPECT_EQ(dialog->getContentSize(), puzzle()->getContentSize());
    engine::Sprite* panel = dialog->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), engine::Point(150, 150));
    ASSERT_NE(dialog->getTitle(), nullptr);
    EXPECT_EQ(dialog->getTitle()->getString(), "Solving puzzle...");
    // The message sits right of the mascot's badge, on the panel's middle line.
    EXPECT_EQ(dialog->getTitle()->getPosition(), engine::Point(106, panel->getContentSize().height / 2));
}

}  // namespace
}  // namespace game_testing
