/*
 * Drives the main menu's exit alert through a simulated window and checks how keys and gamepad
 * buttons answer it. Each case opens the menu, presses Escape to raise the alert, sends its own
 * events, then presses Escape once more. That last Escape tells the outcomes apart: it raises a
 * new alert if the first was answered No, and answers No itself if the first was still open. A Yes
 * ends the director before the steps are through.
 */
#include "desktop/support/WindowFixture.h"

#include "menus/MainMenu.h"
#include "menus/MenuPages.h"
#include "menus/MenuScene.h"

#include <gtest/gtest.h>

namespace window_testing {
namespace {

// One row of the table: the events to send while the alert is open, and what they must have done
// to it.
struct AlertCase {
    const char* name;
    std::vector<SDL_Event> keys;
    enum Outcome { No, Yes, StillOpen } outcome;
};

// Google Test finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as a dump of the struct's bytes.
void PrintTo(const AlertCase& c, std::ostream* os)
{
    *os << c.name;
}

// The main menu's back key asks whether to exit, with Yes (0) and No (1).
class AlertKeysTest : public WindowFixture, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertKeysTest, TheFocusStartsOnTheCancelChoiceAndKeysAnswerAsAClickWould)
{
    const AlertCase& c = GetParam();
    launchWindow([] {
        AppGlobals::sharedAppGlobals()->setFirstMenuShow(false);
        AppGlobals::sharedAppGlobals()->setMenuPageToShow(kMainMenuPage);
        return MenuScene::create();
    });
    int focusedFirst = -1;
    bool ringShown = false;
    bool openAfterKeys = false;
    // The state after the case's keys is stored in openAfterKeys before the last Escape, because
    // that Escape changes whether an alert is open.
    play({
        {{}, 0.3f},
        {{keyDown(SDLK_ESCAPE)}, 0.1f,
         [&] {
             ASSERT_NE(desktopHost.openAlertOverlay(), nullptr);
             focusedFirst = desktopHost.openAlertOverlay()->focusedIndex();
             ringShown = desktopHost.openAlertOverlay()->getFocusRing()->isShown();
         }},
        {c.keys, 0.1f, [&] { openAfterKeys = desktopHost.hasOpenAlert(); }},
        // The menu heard the answer: its back key asks again.
        {{keyDown(SDLK_ESCAPE)}, 0.1f},
    });
    EXPECT_EQ(focusedFirst, 1) << "the focus starts on No";
    EXPECT_TRUE(ringShown);
    // A closed first alert is not visible by itself at the end, so No is proved by a second alert
    // being open, and StillOpen by none being open.
    switch (c.outcome) {
    case AlertCase::Yes:
        EXPECT_TRUE(engine::Director::shared()->isEnded());
        EXPECT_FALSE(finished) << "Yes ends the game";
        break;
    case AlertCase::No:
        EXPECT_TRUE(finished);
        EXPECT_FALSE(openAfterKeys);
        ASSERT_TRUE(desktopHost.hasOpenAlert()) << "asked again after No";
        EXPECT_EQ(desktopHost.openAlert().tag, MainMenu::kExitAlertTag);
        break;
    case AlertCase::StillOpen:
        EXPECT_TRUE(finished);
        EXPECT_TRUE(openAfterKeys);
        EXPECT_FALSE(desktopHost.hasOpenAlert()) << "the last Escape answered No";
        break;
    }
}

// With two choices and the focus on 1, a step either way reaches 0: Left and Up go back to it,
// while Tab, Right and Down wrap past the end. Left then Right goes 1, 0, 1, so Return gives No
// again. The lambda turns each name into part of the test's name, so names must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, AlertKeysTest,
    ::testing::Values(
        AlertCase{"ReturnPressesTheFocusedNo", {keyDown(SDLK_RETURN)}, AlertCase::No},
        AlertCase{"KeypadEnterToo", {keyDown(SDLK_KP_ENTER)}, AlertCase::No},
        AlertCase{"SpaceToo", {keyDown(SDLK_SPACE)}, AlertCase::No},
        AlertCase{"EscapeChoosesNo", {keyDown(SDLK_ESCAPE)}, AlertCase::No},
        AlertCase{"BackspaceChoosesNo", {keyDown(SDLK_BACKSPACE)}, AlertCase::No},
        AlertCase{"EscapeChoosesNoWhereverTheFocusIs", {keyDown(SDLK_LEFT), keyDown(SDLK_ESCAPE)}, AlertCase::No},
        AlertCase{"TabWrapsRoundToYes", {keyDown(SDLK_TAB), keyDown(SDLK_RETURN)}, AlertCase::Yes},
        AlertCase{"ShiftTabGoesBackToYes", {keyDown(SDLK_TAB, KMOD_LSHIFT), keyDown(SDLK_SPACE)}, AlertCase::Yes},
        AlertCase{"LeftMovesToYes", {keyDown(SDLK_LEFT), keyDown(SDLK_RETURN)}, AlertCase::Yes},
        AlertCase{"UpMovesToYes", {keyDown(SDLK_UP), keyDown(SDLK_RETURN)}, AlertCase::Yes},
        AlertCase{"RightWrapsToYes", {keyDown(SDLK_RIGHT), keyDown(SDLK_RETURN)}, AlertCase::Yes},
        AlertCase{"DownWrapsToYes", {keyDown(SDLK_DOWN), keyDown(SDLK_RETURN)}, AlertCase::Yes},
        AlertCase{"LeftThenRightIsNoAgain", {keyDown(SDLK_LEFT), keyDown(SDLK_RIGHT), keyDown(SDLK_RETURN)},
                  AlertCase::No},
        AlertCase{"OtherKeysAndAltReturnAnswerNothing",
                  {keyDown(SDLK_n), keyDown(SDLK_PAGEDOWN), keyDown(SDLK_RETURN, KMOD_LALT)}, AlertCase::StillOpen},
        AlertCase{"GamepadAPressesTheFocusedNo", {controllerButton(SDL_CONTROLLER_BUTTON_A)}, AlertCase::No},
        AlertCase{"GamepadBChoosesNo", {controllerButton(SDL_CONTROLLER_BUTTON_B)}, AlertCase::No},
        AlertCase{"GamepadDpadMovesTheFocus",
                  {controllerButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                   controllerButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), controllerButton(SDL_CONTROLLER_BUTTON_A)},
                  AlertCase::Yes}),
    [](const ::testing::TestParamInfo<AlertCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_testing
