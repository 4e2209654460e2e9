/*
 * Checks the gamepad at two levels. The stick cases send made-up axis events to the game and look
 * at which block is selected and how far it slid. The last test attaches a virtual controller to
 * SDL itself, so the game has to notice it, open it, hear its Start button and let go of it again.
 */
#include "desktop/support/GameWindowFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace window_testing {
namespace {

using engine::Point;

// Puzzle 0 of pack 0: the red block (tag 2001) in columns 0 and 1 of row 2 has columns 2 to 4 free.
class GamepadTest : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        openGame();
    }
};

// Axis values as SDL reports them, from -32768 to 32767, with positive x to the right and positive
// y down.
struct StickCase {
    const char* name;
    int16_t x;
    int16_t y;
    // How long the stick is held once the red block is selected.
    float held;
    // 0 when the lean is too small to select anything.
    int selectedTag;
    Point redCell;
};

void PrintTo(const StickCase& c, std::ostream* os)
{
    *os << c.name;
}

class StickTest : public GamepadTest, public ::testing::WithParamInterface<StickCase> {};

// The first lean selects the red block; leaning again slides it, and a held lean repeats after
// the delay, as far as the board allows.
TEST_P(StickTest, TheLeftStickIsTheArrowKeysWithADeadZoneAndRepeat)
{
    const StickCase& c = GetParam();
    int selectedTag = 0;
    // Lean, centre, lean and hold, centre. The return to the centre ends the first lean, so the
    // second counts as a new press. The last step outlasts kSlideSettle, because nothing else
    // commits the slide.
    play({
        {{}, 0.2f},
        {{controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x), controllerAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y)}, 0.05f},
        {{controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), controllerAxis(SDL_CONTROLLER_AXIS_LEFTY, 0)}, 0.05f,
         [&] { selectedTag = selected() ? selected()->getTag() : 0; }},
        {{controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x), controllerAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y)}, c.held},
        {{controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), controllerAxis(SDL_CONTROLLER_AXIS_LEFTY, 0)},
         KeyboardPlay::kSlideSettle + 0.2f},
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(selectedTag, c.selectedTag);
    EXPECT_EQ(block(1)->getGridPos(), c.redCell);
    // Still at (0, 2) means no move. Any other cell is one move, however many cells the held stick
    // covered.
    EXPECT_EQ(game->moveCount(), c.redCell == Point(0, 2) ? 0 : 1);
}

// 12000 lies inside the dead zone, 30000 outside it, and the 2000 of sideways drift is ignored.
// The red block is two cells wide, so the long hold ends at column 3: it fills columns 3 and 4,
// with block 0 in column 5.
INSTANTIATE_TEST_SUITE_P(
    Gamepad, StickTest,
    ::testing::Values(StickCase{"WithinTheDeadZoneNothing", 12000, 0, 0.3f, 0, {0, 2}},
                      StickCase{"AShortLeanOneCell", 30000, 2000, 0.2f, 2001, {1, 2}},
                      StickCase{"AHeldLeanRepeatsToTheObstacle", 30000, 0, 0.8f, 2001, {3, 2}},
                      StickCase{"UpAndDownAreAcrossTheRedBlock", 0, 30000, 0.2f, 2001, {0, 2}}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

TEST_F(GamepadTest, AControllerPluggedInWhileTheGameRunsIsOpenedHeardAndClosedWhenUnplugged)
{
    int device = -1;
    SDL_JoystickID instance = -1;
    SDL_Joystick* joystick = nullptr;
    bool openedByTheGame = false;
    bool closedByTheGame = false;
    // The dummy driver's window never has the focus, and SDL keeps a controller's presses from a
    // window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    play({
        {{}, 0.2f,
         [&] {
             SDL_VirtualJoystickDesc desc{};
             desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
             desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
             desc.naxes = SDL_CONTROLLER_AXIS_MAX;
             desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
             desc.name = "Test pad";
             device = SDL_JoystickAttachVirtualEx(&desc);
             // Inside a callback this leaves only the callback; play() goes on with the next step.
             ASSERT_GE(device, 0) << SDL_GetError();
             // The instance id is kept because device indices are no longer valid once a device is
             // detached, and the last step still has to ask about this one.
             instance = SDL_JoystickGetDeviceInstanceID(device);
         }},
        {{}, 0.2f,
         [&] {
             // SDL finds a controller by instance id only while it is open, and this test opens
             // just the joystick, so a non-null result means the game opened it.
             openedByTheGame = SDL_GameControllerFromInstanceID(instance) != nullptr;
             joystick = SDL_JoystickOpen(device);
             ASSERT_NE(joystick, nullptr);
             // Stays pressed until the next callback, so there are frames in which the game can
             // see it.
             SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
         }},
        {{}, 0.3f,
         [&] {
             SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0);
             SDL_JoystickClose(joystick);
             SDL_JoystickDetachVirtual(device);
         }},
        {{}, 0.2f, [&] { closedByTheGame = SDL_GameControllerFromInstanceID(instance) == nullptr; }},
    });
    // Hints hold for the whole process, so this comes before the assertion that could leave the
    // test early.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(openedByTheGame) << "opened when it was plugged in";
    EXPECT_NE(dialog(Game::kPauseDialogTag), nullptr) << "its Start paused the game";
    EXPECT_TRUE(closedByTheGame) << "closed when it was unplugged";
}

}  // namespace
}  // namespace window_testing
