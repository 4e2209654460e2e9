/*
 * Checks how the Relax dialog arranges its pictures in different themes and which of them move.
 * Each test launches in mode 0, registers plain frames for the pictures it needs and only then
 * opens the dialog. The parts are looked up by tag, on the panel or inside a clipping node, and
 * where motion matters the test waits long enough to tell a moving part from a still one.
 */
#include "game/solved_fixture.h"

#include "app/Config.h"
#include "ui/pages/ClippingLayer.h"

#include <gtest/gtest.h>

namespace game_testing {
namespace {

class SolvedRelaxTest : public SolvedFixture { };

TEST_F(SolvedRelaxTest, TheBubbleLiesOnThePanelExceptInThemesEightAndTen)
{
    struct Case {
        int theme;
        bool onPanel;
        bool inClipping;
    };
    // Theme 0 has the bubble directly on the panel, theme 10 has it one level down in a clipping
    // node, and theme 8 has it in neither place.
    for (Case c : {Case{0, true, false}, Case{8, false, false}, Case{10, false, true}}) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme);
        launchInTheme(0, c.theme);
        addPlainFrames({"dialog_result_relax.png", "dialog_result_relax_pbb.png", "dialog_result_relax_07.png",
                        "dialog_result_relax10.png"});
        RelaxPuzzleSolvedDialog* dialog = openRelax();
        engine::Sprite* panel = dialog->getPanel();
        EXPECT_EQ(panel->getChildByTag(RelaxPuzzleSolvedDialog::kBubbleTag) != nullptr, c.onPanel);
        engine::Node* clipping = panel->getChildByTag(RelaxPuzzleSolvedDialog::kBubbleClippingTag);
        // Without a clipping node the left side is already false, so nothing is looked up through
        // null.
        EXPECT_EQ(clipping && clipping->getChildByTag(RelaxPuzzleSolvedDialog::kBubbleTag), c.inClipping);
    }
}

TEST_F(SolvedRelaxTest, ThemeSevenHoldsItsSceneInAClippingLayerAndTheBackKeyRemovesItAll)
{
    launchInTheme(0, 7);
    std::vector<std::string> pictures = {"dialog_result_relax.png", "dialog_result_relax_frame.png"};
    for (int i = 1; i <= 8; ++i)
        pictures.push_back(SolvedDialog::numbered("dialog_result_relax%02d.png", i));
    addPlainFrames(pictures);
    RelaxPuzzleSolvedDialog* dialog = openRelax();
    auto* clipping = dynamic_cast<ClippingLayer*>(dialog->getScene());
    ASSERT_NE(clipping, nullptr);
    for (int tag : {10010, RelaxPuzzleSolvedDialog::kCartoonTag, RelaxPuzzleSolvedDialog::kSecondTag, 10012, 10013})
        EXPECT_NE(clipping->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(dialog->getPanel()->getChildByTag(RelaxPuzzleSolvedDialog::kCartoonTag), nullptr);
    engine::Node* disk = clipping->getChildByTag(10010);
    wait(1);
    EXPECT_NE(disk->getRotation(), 0.0f) << "the record turns";

    // Holds a reference of its own, because the back key takes the dialog off the scene and its
    // parent is still read afterwards.
    engine::RefPtr<RelaxPuzzleSolvedDialog> keep(dialog);
    game->keyBackClicked();
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
}

TEST_F(SolvedRelaxTest, AThemeBeyondTenShowsTheDefaultPicturesStandingStill)
{
    launchInTheme(0, 0);
    globals()->getConfig()->setTheme(11, false);
    addPlainFrames({"dialog_result_relax.png", "dialog_result_relax_pb.png", "dialog_result_relax_pbb.png"});
    RelaxPuzzleSolvedDialog* dialog = openRelax();
    engine::Node* bubble = dialog->getPanel()->getChildByTag(RelaxPuzzleSolvedDialog::kBubbleTag);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(dialog->getPanel()->getChildByTag(RelaxPuzzleSolvedDialog::kCartoonTag), nullptr);
    float scale = bubble->getScale();
    wait(2);
    EXPECT_FLOAT_EQ(bubble->getScale(), scale);
    EXPECT_FALSE(dialog->getClearedText()->isVisible()) << "no stage flashes the text";
}

TEST_F(SolvedRelaxTest, TheCompanionArrivesAfterTheCartoonOnlyWhenTheThemeHasBoth)
{
    for (bool companion : {true, false}) {
        SCOPED_TRACE(companion ? "with the bear" : "without the bear");
        launchInTheme(0, 1);
        addPlainFrames({"dialog_result_relax.png", "dialog_result_charecter_relax.png",
                        "dialog_result_relax_clound.png", "dialog_result_relax_bear.png"});
        RelaxPuzzleSolvedDialog* dialog = openRelax();
        engine::Sprite* panel = dialog->getPanel();
        if (!companion)
            panel->removeChildByTag(RelaxPuzzleSolvedDialog::kSecondTag);
        engine::Node* bubble = panel->getChildByTag(RelaxPuzzleSolvedDialog::kBubbleTag);
        ASSERT_NE(bubble, nullptr);
        // Stage 5 squeezes the bubble once the companion is in: 0.2 s grow, 0.3 s cartoon, 0.3 s bear.
        wait(0.9f);
        // The wait ends 0.1 s past the 0.8 s those steps add up to, so with the bear the squeeze
        // has begun; without it the bubble must not be below full size.
        EXPECT_EQ(bubble->getScale() < 1.0f, companion);
    }
}

}  // namespace
}  // namespace game_testing
