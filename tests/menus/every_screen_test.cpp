/*
 * Walks a launched game through its screens and fails on log lines that report a picture or file
 * as missing. Messages gather in the fixture's logLines; each checkpoint reads and empties the
 * list, so a failure names the screen it came from. The whole walk runs once for each theme
 * number, which is written to the config before the launch.
 */
#include "MenusFixture.h"

#include "game/Game.h"
#include "game/dialogs/HintTutorialDialog.h"
#include "game/dialogs/MenuDialog.h"
#include "game/dialogs/PuzzleSolvedDialog.h"
#include "game/dialogs/RelaxPuzzleSolvedDialog.h"
#include "game/dialogs/UndoTutorialDialog.h"
#include "menus/MenuPages.h"
#include "menus/Splash.h"

#include <string_view>

namespace {

using menus_testing::MenusFixture;

// What the engine and the screens log when a picture or a file they ask for is not there.
bool reportsSomethingMissing(std::string_view line)
{
    // The search is for plain substrings and minds the case: "Failed" does not match "failed". A
    // message worded in another way passes unnoticed until its phrase is added here.
    for (std::string_view sign : {"not found", "no picture", "no sprite frame", "no button", "is missing",
                                  "cannot read", "no texture", "Failed"}) {
        if (line.find(sign) != std::string_view::npos)
            return true;
    }
    return false;
}

// Every screen of the game in each offered theme: the splash, the twelve menu pages, the game scene in
// both modes with its guide arrows, and every dialog of the scene.
class EveryScreen : public MenusFixture, public testing::WithParamInterface<int> {
protected:
    void expectNothingMissing(const std::string& screen)
    {
        for (const std::string& line : logLines)
            EXPECT_FALSE(reportsSomethingMissing(line)) << "theme " << GetParam() << ", " << screen << ": " << line;
        // Without this the next screen would be blamed for the same lines again.
        logLines.clear();
    }

    Game* showGame(unsigned mode)
    {
        globals()->currentProfile()->setMode(mode);
        engine::Scene* scene = Game::scene();
        engine::Director::shared()->replaceScene(scene);
        advance(0.5f);
        // Null when there is no scene or no Game under the layer tag, which the caller asserts on.
        return scene ? dynamic_cast<Game*>(scene->getChildByTag(Game::kLayerTag)) : nullptr;
    }

    void showDialog(Game* game, engine::Node* dialog, int tag)
    {
        // A failed assertion leaves only this helper, so the test goes on with the next dialog.
        ASSERT_NE(dialog, nullptr);
        game->getCenterNode()->addChild(dialog, Game::kDialogZOrder, tag);
        // The dialog stays up for four seconds so that pictures it asks for after its creation are
        // logged too.
        advance(4.0f);
        game->getCenterNode()->removeChildByTag(tag);
        step();
    }
};

TEST_P(EveryScreen, ShowsEveryPictureItAsksFor)
{
    usersSql("UPDATE config SET theme=" + std::to_string(GetParam()));
    launch([] { return Splash::scene(); });
    advance(4.0f);
    expectNothingMissing("splash and main menu");

    openMenus(kMainMenuPage);
    // Relies on the page indexes running without a gap from the main menu to the statistics, both
    // included.
    for (unsigned index = kMainMenuPage; index <= kStatisticsMenuPage; ++index) {
        menus->getMultiplex()->switchTo(index);
        advance(1.0f);
        expectNothingMissing("menu page " + std::to_string(index));
    }

    for (unsigned mode : {0u, 1u}) {
        Game* game = showGame(mode);
        ASSERT_NE(game, nullptr);
        std::string screen = mode == 1 ? "Challenge game" : "Relax game";
        game->getPuzzle()->solvePuzzle();
        advance(2.0f);
        expectNothingMissing(screen + " with the guide");
        showDialog(game, MenuDialog::create(), Game::kPauseDialogTag);
        showDialog(game, HintTutorialDialog::create(), Game::kHintTutorialTag);
        showDialog(game, UndoTutorialDialog::create(), Game::kUndoTutorialTag);
        // Both solved dialogs use the same tag, but each mode shows only its own.
        if (mode == 1)
            showDialog(game, PuzzleSolvedDialog::dialogWithMoveCount(5, 7, 3, false), Game::kSolvedDialogTag);
        else
            showDialog(game, RelaxPuzzleSolvedDialog::create(), Game::kSolvedDialogTag);
        expectNothingMissing(screen + " dialogs");
    }
}

INSTANTIATE_TEST_SUITE_P(OfferedThemes, EveryScreen, testing::Values(2, 0, 1));

}  // namespace
