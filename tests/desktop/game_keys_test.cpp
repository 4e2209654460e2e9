/*
 * Feeds key, mouse and gamepad events to a running game and checks what they do to the blocks, the
 * move count, the history, the statistics and the dialogs. A test hands play() a list of steps:
 * events to send, seconds to run on, and an optional callback that reads the state after that
 * time. The slide cases end a slide of block 0 in different ways against one shared set of
 * expectations, while each shortcut case brings its own check. What is read after play() is
 * guarded by finished, so a run that broke off fails there first.
 */
#include "desktop/support/GameWindowFixture.h"

#include "engine/menu/MenuItemToggle.h"
#include "puzzle/solver/BasicSolver.h"

#include <gtest/gtest.h>

#include <map>

namespace window_testing {
namespace {

using engine::Point;

// Puzzle 0 of pack 0: block 0 (tag 2000) stands in column 5 over rows 1 to 3, block 1 (tag 2001)
// is the red block in columns 0 and 1 of row 2.
class GameKeysTest : public GameWindowFixture {
protected:
    // The base fixture goes first, because openGame() needs the window it sets up.
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        openGame();
    }

    // Block 0 two cells down, by keys, committed with Return.
    static std::vector<SDL_Event> oneMove()
    {
        // With nothing selected yet, Tab takes block 0. The two Downs carry it from (5, 1) to (5,
        // 3), and Return makes them one move, so moveCount() goes from 0 to 1.
        return {keyDown(SDLK_TAB), keyDown(SDLK_DOWN), keyDown(SDLK_DOWN), keyDown(SDLK_RETURN)};
    }
};

// One way to slide block 0 two cells down and end the slide. The events come from a function
// because GoogleTest builds the cases before a game is open, when the block has no place on the
// frame yet.
struct SlideCase {
    const char* name;
    // Given block 0's centre on the frame.
    std::function<std::vector<SDL_Event>(Point)> events;
    // Seconds to run on before the cell is read. 0.2 is enough where an event ends the slide;
    // where nothing but the passing of time ends it, this must be longer than
    // KeyboardPlay::kSlideSettle.
    float settle;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const SlideCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture is not itself a TestWithParam, so the parameter comes in through WithParamInterface
// as a second base.
class SlideCommitTest : public GameKeysTest, public ::testing::WithParamInterface<SlideCase> {};

// However the slide ends, it is the one move a drag over the same cells is.
TEST_P(SlideCommitTest, TwoCellsDownAreOneMoveExactlyAsADrag)
{
    // Taken before anything moves. The mouse case alone uses it; the key and gamepad cases ignore
    // their argument.
    Point start = framePixelOf(block(0));
    // A cell off the board, so the check below cannot pass if the callback that fills it did not
    // run.
    Point before(-1, -1);
    // The statistic is compared as a difference, so it does not matter what it stood at when the
    // game opened.
    double movesBefore = -1;
    play({
        {{}, 0.2f, [&] { movesBefore = game->getPuzzle()->getServices().valueForStat(Block::kMovesStat); }},
        {GetParam().events(start), GetParam().settle, [&] { before = block(0)->getGridPos(); }},
        {{}, 0.2f},
    });
    ASSERT_TRUE(finished);
    // The cell is checked twice: as it was when the settle time ran out, and again after another
    // 0.2 seconds, in case the commit moves the block once more.
    EXPECT_EQ(before, Point(5, 3)) << "it stands where it was slid";
    EXPECT_EQ(block(0)->getGridPos(), Point(5, 3));
    // The right cell alone would not show a block left a few points off by the slide, so the drawn
    // position is compared too.
    EXPECT_EQ(block(0)->getPosition(), block(0)->screenPosition()) << "snapped onto its cell";
    EXPECT_EQ(game->moveCount(), 1);
    // The record holds the block's tag and the cell it left, (5, 1), not the one it reached. One
    // entry for two cells shows that the steps were not recorded singly.
    EXPECT_EQ(game->getPuzzle()->getMoveHistory(), std::vector<std::string>{Puzzle::moveRecord(2000, Point(5, 1))});
    EXPECT_TRUE(game->getUndoButton()->isEnabled());
    EXPECT_EQ(game->getPuzzle()->getServices().valueForStat(Block::kMovesStat), movesBefore + 1) << "counted in the statistics once";
}

// Moves p by dy frame pixels before cutting to whole pixels. Frame y grows downwards, so a dy of
// 200 is two cells down.
SDL_Event at(Uint32 type, Point p, float dy = 0)
{
    return mouse(type, static_cast<int>(p.x), static_cast<int>(p.y + dy));
}

// All the cases must leave block 0 at (5, 3) after one move. The mouse drag is the measure for the
// others; a case that slides elsewhere does not belong here.
INSTANTIATE_TEST_SUITE_P(
    Keys, SlideCommitTest,
    ::testing::Values(
        SlideCase{"MouseDrag",
                  [](Point p) {
                      // 100 frame pixels are one cell of 50 points.
                      return std::vector<SDL_Event>{at(SDL_MOUSEBUTTONDOWN, p), at(SDL_MOUSEMOTION, p, 100),
                                                    at(SDL_MOUSEMOTION, p, 200), at(SDL_MOUSEBUTTONUP, p, 200)};
                  },
                  0.2f},
        SlideCase{"Return", [](Point) { return std::vector<SDL_Event>{keyDown(SDLK_TAB), keyDown(SDLK_DOWN),
                                                                        keyDown(SDLK_DOWN), keyDown(SDLK_RETURN)}; },
                  0.2f},
        SlideCase{"Space", [](Point) { return std::vector<SDL_Event>{keyDown(SDLK_TAB), keyDown(SDLK_DOWN),
                                                                       keyDown(SDLK_DOWN), keyDown(SDLK_SPACE)}; },
                  0.2f},
        SlideCase{"AnotherBlockSelected",
                  [](Point) {
                      // No key commits here: the last Tab takes the selection away from block 0,
                      // and that has to end its slide where it stands.
                      return std::vector<SDL_Event>{keyDown(SDLK_TAB), keyDown(SDLK_DOWN), keyDown(SDLK_DOWN),
                                                    keyDown(SDLK_TAB)};
                  },
                  0.2f},
        SlideCase{"ArrowAcrossTheAxisSelectsAnother",
                  [](Point) {
                      // Block 0 slides only up and down, so Left cannot move it. The key goes to
                      // the red block on its left instead, and the change of selection ends the
                      // slide.
                      return std::vector<SDL_Event>{keyDown(SDLK_TAB), keyDown(SDLK_DOWN), keyDown(SDLK_DOWN),
                                                    keyDown(SDLK_LEFT)};
                  },
                  0.2f},
        SlideCase{"NoKeyForAWhile",
                  [](Point) { return std::vector<SDL_Event>{keyDown(SDLK_TAB), keyDown(SDLK_DOWN), keyDown(SDLK_DOWN)}; },
                  KeyboardPlay::kSlideSettle + 0.15f},
        SlideCase{"ThreeDownAgainstTheEdgeThenOneUp",
                  [](Point) {
                      // Pushes against the edge must not be saved up. The row goes 1, 2, 3, stays
                      // at 3 for the next two Downs, then 2 for Up and 3 for the last Down. If the
                      // extra Downs counted, Up would not bring the block to row 2.
                      return std::vector<SDL_Event>{keyDown(SDLK_TAB), keyDown(SDLK_DOWN), keyDown(SDLK_DOWN),
                                                    keyDown(SDLK_DOWN), keyDown(SDLK_DOWN), keyDown(SDLK_UP),
                                                    keyDown(SDLK_DOWN), keyDown(SDLK_RETURN)};
                  },
                  0.2f},
        SlideCase{"GamepadDpadAndA",
                  [](Point) {
                      // Nothing selected: the first arrow takes the red block; Up across its axis
                      // goes to the standing block, which reaches higher.
                      return std::vector<SDL_Event>{
                          controllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                          controllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false),
                          controllerButton(SDL_CONTROLLER_BUTTON_DPAD_UP),
                          controllerButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false),
                          controllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                          controllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false),
                          controllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                          controllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false),
                          controllerButton(SDL_CONTROLLER_BUTTON_A)};
                  },
                  0.2f}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

// Presses one key per step and notes the selection after it, so the list compared at the end shows
// which key went wrong.
TEST_F(GameKeysTest, TabAndArrowsSelectBlocksThatAFingerCouldDragAndTheRingFollows)
{
    std::vector<int> selections;
    // 0 stands for no selection, which keeps the list aligned with the keys even when a key
    // selects nothing.
    auto record = [&] { selections.push_back(selected() ? selected()->getTag() : 0); };
    bool ringShown = false;
    play({
        {{}, 0.2f},
        {{keyDown(SDLK_UP)}, 0.05f, record},
        {{keyDown(SDLK_TAB)}, 0.05f, record},
        {{keyDown(SDLK_TAB)}, 0.05f, record},
        {{keyDown(SDLK_TAB, KMOD_LSHIFT)}, 0.05f,
         [&] {
             record();
             // Read right after Shift+Tab, while block 0 is selected and before the arrows are
             // tried.
             ringShown = game->getKeyboardPlay()->getRing()->isShown();
         }},
        {{keyDown(SDLK_RIGHT)}, 0.05f, record},
        {{keyDown(SDLK_LEFT)}, 0.05f, record},
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(selections, (std::vector<int>{2001, 2000, 2001, 2000, 2000, 2001}))
        << "the red block first, Tab in tag order round, Shift+Tab back; across the standing block's axis "
           "nothing lies to its right, the red block to its left";
    EXPECT_TRUE(ringShown);
    EXPECT_EQ(game->moveCount(), 0) << "selecting moves nothing";
}

// Keys and what they must lead to. With moveFirst the game starts from one committed move, which
// gives undo, reset and the question before leaving something to act on.
struct ShortcutCase {
    const char* name;
    bool moveFirst;
    std::vector<SDL_Event> keys;
    // Gets the host as well as the game, since open alerts are asked of the host while moves and
    // dialogs are asked of the game.
    std::function<void(const desktop::DesktopHost&, Game*)> check;
    // Pressed once the first keys' work is done.
    std::vector<SDL_Event> laterKeys = {};
};

void PrintTo(const ShortcutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortcutTest : public GameKeysTest, public ::testing::WithParamInterface<ShortcutCase> {};

// Builds the steps from the case, leaving out the optional ones, and lets the case judge the
// result.
TEST_P(ShortcutTest, PressesTheGamesOwnButton)
{
    const ShortcutCase& c = GetParam();
    // An idle step comes first, so the game has run for 0.2 seconds before a key arrives.
    std::vector<WindowStep> steps = {{{}, 0.2f}};
    if (c.moveFirst)
        steps.push_back({oneMove(), 0.25f});
    steps.push_back({c.keys, 0.3f});
    // In the redo cases the undo key is in the step before and the redo key in this one, so the
    // move count runs 1, 0, 1.
    if (!c.laterKeys.empty())
        steps.push_back({c.laterKeys, 0.3f});
    play(steps);
    ASSERT_TRUE(finished);
    c.check(desktopHost, game);
}

void expectMoves(Game* game, int moves)
{
    EXPECT_EQ(game->moveCount(), moves);
}

// The tag tells which way the player was leaving, to the next puzzle or the previous one.
// ASSERT_TRUE returns from this helper when no alert is open, so openAlert() is not asked for one
// that is not there.
void expectLeaveAlert(const desktop::DesktopHost& host, int tag)
{
    ASSERT_TRUE(host.hasOpenAlert());
    EXPECT_EQ(host.openAlert().tag, tag);
    EXPECT_EQ(host.openAlert().buttons, (std::vector<std::string>{"Yes", "No"}));
}

// The cases for Z and Y alone expect the count to stay as it was: without Ctrl these letters must
// do nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTest,
    ::testing::Values(
        ShortcutCase{"U", true, {keyDown(SDLK_u)}, [](const desktop::DesktopHost&, Game* g) { expectMoves(g, 0); }},
        ShortcutCase{"CtrlZ", true, {keyDown(SDLK_z, KMOD_LCTRL)}, [](const desktop::DesktopHost&, Game* g) { expectMoves(g, 0); }},
        ShortcutCase{"ZAloneIsNoUndo", true, {keyDown(SDLK_z)}, [](const desktop::DesktopHost&, Game* g) { expectMoves(g, 1); }},
        ShortcutCase{"CtrlYRedoes", true, {keyDown(SDLK_u)}, [](const desktop::DesktopHost&, Game* g) { expectMoves(g, 1); },
                     {keyDown(SDLK_y, KMOD_LCTRL)}},
        ShortcutCase{"CtrlShiftZRedoes", true, {keyDown(SDLK_u)},
                     [](const desktop::DesktopHost&, Game* g) { expectMoves(g, 1); },
                     {keyDown(SDLK_z, KMOD_RCTRL | KMOD_LSHIFT)}},
        ShortcutCase{"YAloneIsNoRedo", true, {keyDown(SDLK_u)}, [](const desktop::DesktopHost&, Game* g) { expectMoves(g, 0); },
                     {keyDown(SDLK_y)}},
        ShortcutCase{"UndoWhileASlideIsUnderWayTakesThatSlideBack",
                     false,
                     {keyDown(SDLK_TAB), keyDown(SDLK_DOWN), keyDown(SDLK_u)},
                     [](const desktop::DesktopHost&, Game* g) {
                         // The slide has not been committed when U arrives, so it must vanish
                         // whole: no move counted and no record left in the history.
                         expectMoves(g, 0);
                         EXPECT_TRUE(g->getPuzzle()->getMoveHistory().empty());
                     }},
        ShortcutCase{"R", true, {keyDown(SDLK_r)},
                     [](const desktop::DesktopHost&, Game* g) {
                         expectMoves(g, 0);
                         // A count of 0 could also come from resetting the counter alone, so the
                         // block has to be back on its starting cell, (5, 1).
                         EXPECT_EQ(g->getPuzzle()->blockWithTag(2000)->getGridPos(), Point(5, 1));
                     }},
        ShortcutCase{"H", false, {keyDown(SDLK_h)},
                     [](const desktop::DesktopHost&, Game* g) { EXPECT_TRUE(g->getPuzzle()->isHintActive()); }},
        ShortcutCase{"P", false, {keyDown(SDLK_p)},
                     [](const desktop::DesktopHost&, Game* g) {
                         // The dialog hangs under the game's centre node by its tag, and null
                         // means it is not up. P, Escape, Start and B all have to open this same
                         // one.
                         EXPECT_NE(g->getCenterNode()->getChildByTag(Game::kPauseDialogTag), nullptr);
                     }},
        ShortcutCase{"Escape", false, {keyDown(SDLK_ESCAPE)},
                     [](const desktop::DesktopHost&, Game* g) {
                         EXPECT_NE(g->getCenterNode()->getChildByTag(Game::kPauseDialogTag), nullptr);
                     }},
        ShortcutCase{"GamepadStart", false, {controllerButton(SDL_CONTROLLER_BUTTON_START)},
                     [](const desktop::DesktopHost&, Game* g) {
                         EXPECT_NE(g->getCenterNode()->getChildByTag(Game::kPauseDialogTag), nullptr);
                     }},
        ShortcutCase{"GamepadB", false, {controllerButton(SDL_CONTROLLER_BUTTON_B)},
                     [](const desktop::DesktopHost&, Game* g) {
                         EXPECT_NE(g->getCenterNode()->getChildByTag(Game::kPauseDialogTag), nullptr);
                     }},
        ShortcutCase{"ShortcutsWaitWhileThePauseDialogIsOpen", true, {keyDown(SDLK_p), keyDown(SDLK_u), keyDown(SDLK_r)},
                     [](const desktop::DesktopHost&, Game* g) { expectMoves(g, 1); }},
        ShortcutCase{"NWithoutMovesGoesOn", false, {keyDown(SDLK_n)},
                     [](const desktop::DesktopHost&, Game* g) { EXPECT_EQ(g->getPuzzle()->getPuzzleNumber(), 1); }},
        ShortcutCase{"PageDownWithoutMovesGoesOn", false, {keyDown(SDLK_PAGEDOWN)},
                     [](const desktop::DesktopHost&, Game* g) { EXPECT_EQ(g->getPuzzle()->getPuzzleNumber(), 1); }},
        ShortcutCase{"NAfterAMoveAsksFirst", true, {keyDown(SDLK_n)},
                     [](const desktop::DesktopHost& t, Game*) { expectLeaveAlert(t, Game::kAlertLeaveNext); }},
        ShortcutCase{"PageDownAfterAMoveAsksFirst", true, {keyDown(SDLK_PAGEDOWN)},
                     [](const desktop::DesktopHost& t, Game*) { expectLeaveAlert(t, Game::kAlertLeaveNext); }},
        ShortcutCase{"ShiftNAfterAMoveAsksFirst", true, {keyDown(SDLK_n, KMOD_LSHIFT)},
                     [](const desktop::DesktopHost& t, Game*) { expectLeaveAlert(t, Game::kAlertLeavePrevious); }},
        ShortcutCase{"PageUpAfterAMoveAsksFirst", true, {keyDown(SDLK_PAGEUP)},
                     [](const desktop::DesktopHost& t, Game*) { expectLeaveAlert(t, Game::kAlertLeavePrevious); }},
        ShortcutCase{"AskingOnceAndNoKeepsThePuzzle", true, {keyDown(SDLK_n), keyDown(SDLK_n), keyDown(SDLK_RETURN)},
                     [](const desktop::DesktopHost&, Game* g) {
                         // The first N asks, the second must not ask again, and Return answers No.
                         // Were the answer Yes, the puzzle number would be 1.
                         EXPECT_EQ(g->getPuzzle()->getPuzzleNumber(), 0);
                         // A second alert opened by the second N would still be counted here,
                         // since one Return closes one alert.
                         EXPECT_EQ(g->getOpenAlerts(), 0) << "the game's count of open alerts is right";
                         expectMoves(g, 1);
                     }}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_testing
