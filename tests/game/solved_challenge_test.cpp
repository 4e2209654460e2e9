/*
 * Checks the dialogs that follow a solved puzzle: the point, texts and star animation of the
 * Challenge one, and the buttons and dimming layer of both. Each test launches the game first,
 * because openChallenge and openRelax hang their dialog on the running scene's centre node. Moves,
 * record and stars go in as arguments, so the award and text cases need no solved puzzle; the
 * button tests do solve one, since they go on to what follows it.
 */
#include "game/solved_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game_testing {
namespace {

using Texts = std::vector<std::string>;

// Compares whole strings, so the spaces in " 1 " or " --" count.
bool holds(const Texts& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class SolvedChallengeTest : public SolvedFixture { };

// The point needs three stars, no hint, fewer than 15 points and a beaten record, where a previous
// record of 0 means none. Each refused case breaks just one of these: 15 points, a hint, two
// stars, or 5 moves against a record of 5.
TEST_F(SolvedChallengeTest, OnlyAThreeStarNewRecordWithoutAHintEarnsAPointBelowFifteen)
{
    struct Case {
        const char* name;
        unsigned moves, previous, stars;
        bool hintUsed;
        int points;
        bool awarded;
    };
    for (const Case& c :
         {Case{"first three-star solve", 2, 0, 3, false, 14, true},
          Case{"already fifteen points", 2, 0, 3, false, 15, false}, Case{"a hint was used", 2, 0, 3, true, 14, false},
          Case{"two stars", 8, 0, 2, false, 14, false}, Case{"equal to the record", 5, 5, 3, false, 14, false},
          Case{"one move under the record", 4, 5, 3, false, 14, true}}) {
        SCOPED_TRACE(c.name);
        // Stored before the launch, so the profile already holds these points when the dialog adds
        // to them: 14 becomes 15, while 15 stays.
        usersSql("UPDATE profiles SET hintpoint=" + std::to_string(c.points));
        launchInTheme(1, 0);
        PuzzleSolvedDialog* dialog = openChallenge(c.moves, c.previous, c.stars, c.hintUsed);
        ASSERT_NE(dialog, nullptr);
        int expected = c.points + (c.awarded ? 1 : 0);
        EXPECT_EQ(profile()->getHintPoint(), expected);
        EXPECT_EQ(usersRow("SELECT hintpoint FROM profiles"), std::to_string(expected)) << "saved at once";
        Texts texts = panelTexts(dialog);
        EXPECT_EQ(holds(texts, "Hint awarded:"), c.awarded);
        EXPECT_EQ(holds(texts, " 1 "), c.awarded);
    }
}

TEST_F(SolvedChallengeTest, TheLinesShowTheRankTheMovesTheRecordOrDashesAndTheMinimum)
{
    struct Case {
        unsigned moves, previous, stars;
        const char* title;
        const char* movesLine;
        const char* recordLine;
    };
    launchInTheme(1, 0);
    // launchInTheme starts at puzzle 0 of pack 0, so this is the minimum of the puzzle on the
    // board.
    std::string minimumLine = " " + std::to_string(globals()->minimumMovesForPuzzle(0, 0)) + " moves";
    for (const Case& c :
         {Case{14, 0, 1, "Good!", " 14 Moves", " --"}, Case{9, 12, 2, "Well Done!", " 9 Moves", " 12 moves"},
          Case{2, 3, 3, "Puzzle Master!", " 2 Moves", " 3 moves"}}) {
        SCOPED_TRACE(c.title);
        // The hint is marked as used so that no case earns a point; the last one, 2 moves against
        // a record of 3 with three stars, would otherwise qualify by its moves and stars. Each
        // call replaces the dialog of the case before.
        PuzzleSolvedDialog* dialog = openChallenge(c.moves, c.previous, c.stars, true);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getStars(), c.stars);
        Texts texts = panelTexts(dialog);
        for (const std::string& text :
             {std::string(c.title), std::string("Your moves:"), std::string(c.movesLine),
              std::string("Previous record:"), std::string(c.recordLine), std::string("Minimum:"), minimumLine})
            EXPECT_TRUE(holds(texts, text)) << text;
    }
}

// The parameter is the game mode: 1 for Challenge, 0 for Relax.
class SolvedButtonsTest : public SolvedFixture, public testing::WithParamInterface<unsigned> {
protected:
    SolvedDialog* openFor(unsigned mode)
    {
        if (mode == 1)
            return openChallenge(2, 0, 3);
        return openRelax();
    }
};

TEST_P(SolvedButtonsTest, MenuLeavesForThePackBrowserOfTheModeBeingPlayed)
{
    launchInTheme(GetParam(), 0);
    // Sets the other mode first, 0 for Challenge and 1 for Relax, so a value left over from before
    // cannot satisfy the check below.
    globals()->setBrowseMode(GetParam() == 1 ? 0 : 1);
    solveFirstPuzzle();
    SolvedDialog* dialog = openFor(GetParam());
    tap(button(dialog, kMenu));
    EXPECT_EQ(globals()->getBrowseMode(), GetParam());
    EXPECT_EQ(globals()->getMenuPageToShow(), 3u);
}

TEST_P(SolvedButtonsTest, NextMovesTheSolvedPuzzleOutAndTheNextOneIn)
{
    launchInTheme(GetParam(), 0);
    solveFirstPuzzle();
    tap(button(openFor(GetParam()), kNext));
    EXPECT_EQ(shownDialog(), nullptr);
    // The dialog is gone after the frame of the tap; the change of puzzle gets 2 s, or 120 frames,
    // to finish.
    wait(2);
    EXPECT_EQ(profile()->getCurrentPuzzle(), 1u);
    EXPECT_EQ(game->moveCount(), 0);
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
}

TEST_P(SolvedButtonsTest, RetryAndTheBackKeyStartTheSamePuzzleAgainWithInputOn)
{
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "Retry");
        // Each round launches again: that puts the profile back on puzzle 0 and removes the saved
        // puzzle in progress, so the back key round does not inherit anything from the Retry
        // round's board.
        launchInTheme(GetParam(), 0);
        solveFirstPuzzle();
        SolvedDialog* dialog = openFor(GetParam());
        if (backKey)
            game->keyBackClicked();
        else
            tap(button(dialog, kRetry));
        EXPECT_EQ(shownDialog(), nullptr);
        EXPECT_EQ(profile()->getCurrentPuzzle(), 0u);
        EXPECT_EQ(game->moveCount(), 0);
        EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
        // A drag of two cells counts as one move, and kSnapFrames lets the block settle before the
        // count is read.
        drag(block(0), {{0, -2 * cell()}});
        step(kSnapFrames);
        EXPECT_EQ(game->moveCount(), 1) << "the board takes moves again";
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, SolvedButtonsTest, testing::Values(0u, 1u),
                         [](const auto& info) { return info.param == 1 ? "Challenge" : "Relax"; });

// 768 by 1024 is 3:4, or 0.75, and expects 1.12; 640 by 960 is 2:3, or about 0.67, and expects no
// enlargement.
TEST_F(SolvedChallengeTest, TheDimmingLayerIsEnlargedOnlyOnAFourByThreeWindow)
{
    struct Case {
        int width, height;
        float scale;
    };
    for (Case c : {Case{768, 1024, 1.12f}, Case{640, 960, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        for (unsigned mode : {1u, 0u}) {
            launchInTheme(mode, 0, c.width, c.height);
            SolvedDialog* dialog = mode == 1 ? static_cast<SolvedDialog*>(openChallenge(2, 0, 3)) : openRelax();
            engine::LayerColor* dimming = nullptr;
            for (const auto& child : dialog->getChildren())
                if (auto* layer = dynamic_cast<engine::LayerColor*>(child.get()))
                    dimming = layer;
            ASSERT_NE(dimming, nullptr);
            EXPECT_FLOAT_EQ(dimming->getScale(), c.scale) << (mode == 1 ? "Challenge" : "Relax");
        }
    }
}

// The pictures of theme 9, which has no art of its own here.
std::vector<std::string> themeNinePictures()
{
    std::vector<std::string> names = {"dialog_result.png", "starbg_pb05.png", "Star02.png", "Star03.png"};
    for (int i = 1; i <= 20; ++i)
        names.push_back(SolvedDialog::numbered("dialog_result_%02d.png", i));
    return names;
}

TEST_F(SolvedChallengeTest, ThemeNineRunsItsTextStageTwiceSoEveryEarnedStarDropsTwice)
{
    launchInTheme(1, 9);
    // Registered after the launch and before the dialog opens, since a dialog whose theme lacks
    // its pictures stops at the first stage.
    addPlainFrames(themeNinePictures());
    PuzzleSolvedDialog* dialog = openChallenge(2, 0, 2);
    wait(4);
    const auto& slots = dialog->getStarSlots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(childrenTagged(slots[0].get(), PuzzleSolvedDialog::kEarnedStarTag), 2);
    EXPECT_EQ(childrenTagged(slots[1].get(), PuzzleSolvedDialog::kEarnedStarTag), 2);
    EXPECT_EQ(childrenTagged(slots[2].get(), PuzzleSolvedDialog::kEarnedStarTag), 0) << "not earned";
    EXPECT_EQ(childrenTagged(slots[0].get(), PuzzleSolvedDialog::kGlintTag), 0) << "theme 9 has no glint";
}

TEST_F(SolvedChallengeTest, EachOfferedThemesEntranceEndsInTheGlintUnlessTheCartoonIsMissing)
{
    struct Case {
        int theme;
        const char* cartoon;
    };
    for (Case c :
         {Case{0, "dialog_result_pb00.png"}, Case{1, "dialog_result_relax_lm.png"}, Case{2, "dialog_result_rs.png"}}) {
        for (bool cartoonRemoved : {false, true}) {
            SCOPED_TRACE(testing::Message() << "theme " << c.theme << (cartoonRemoved ? ", cartoon removed" : ""));
            launchInTheme(1, c.theme);
            // Names the loaded sheets already have are skipped, so only the gaps are filled.
            addPlainFrames(
                {"dialog_result.png", c.cartoon, "dialog_result_pb01.png", "Star01.png", "Star02.png", "Star03.png"});
            PuzzleSolvedDialog* dialog = openChallenge(2, 0, 3);
            // Removed after opening but before the wait, so the entrance starts as usual and finds
            // the cartoon gone when it gets there.
            if (cartoonRemoved)
                dialog->getPanel()->removeChildByTag(PuzzleSolvedDialog::kCartoonTag);
            wait(3.5f);
            engine::Sprite* slot = dialog->getStarSlots()[0].get();
            EXPECT_EQ(childrenTagged(slot, PuzzleSolvedDialog::kEarnedStarTag), 1) << "stage 2 needs no cartoon";
            EXPECT_EQ(childrenTagged(slot, PuzzleSolvedDialog::kGlintTag), cartoonRemoved ? 0 : 1)
                << "stage 4 follows the cartoon's moment";
        }
    }
}

TEST_F(SolvedChallengeTest, AThemeWithoutItsPicturesStopsAtTheFirstStageAndItsButtonsStillWork)
{
    // launchInTheme keeps theme 5 in force even where the build has no sheets for it. No plain
    // frames are added, unlike in the two tests above, so the dialog opens without its
    // decorations.
    launchInTheme(1, 5);
    PuzzleSolvedDialog* dialog = openChallenge(2, 0, 3);
    wait(3);
    EXPECT_FALSE(dialog->getClearedText()->isVisible()) << "stage 1 needs the decorations";
    EXPECT_EQ(childrenTagged(dialog->getStarSlots()[0].get(), PuzzleSolvedDialog::kEarnedStarTag), 0);
    tap(button(dialog, kRetry));
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
}

}  // namespace
}  // namespace game_testing
