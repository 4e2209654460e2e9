/*
 * Feeds hand-made SDL events to PlayerInput and checks who hears of them and in what order. A key
 * goes to the overlay when there is one; otherwise the key delegate gets it, and what that leaves
 * unused may go on as a back click or a paste. Mouse events turn into touches for a standard touch
 * delegate. The recorders share one list, so an expected result also fixes the order between
 * different listeners.
 */
#include "engine/keys/KeyDispatcher.h"
#include "engine/keys/PlayerInput.h"
#include "engine/touch/KeypadDispatcher.h"
#include "engine/touch/TouchDelegate.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// What the scene and the front end heard, one line each: "key", "back", "paste", "overlay", "touch".
struct Heard {
    std::vector<std::string> lines;
};

// Turns a press into text such as "ctrl+shift+z" or "Back repeat". Shift is put in front before
// control is, so control comes out first.
std::string describe(const KeyPress& press)
{
    // Indexed by the value of Key, so the names must stay in the order of that enumeration.
    // Character presses do not reach the table.
    static const char* const names[] = {"Left", "Right", "Up", "Down", "Tab", "Return", "Space",
                                        "PageUp", "PageDown", "Back", "Pause", ""};
    std::string text = press.key == Key::Character ? std::string(1, press.character) : names[static_cast<int>(press.key)];
    if (press.shift)
        text = "shift+" + text;
    if (press.control)
        text = "ctrl+" + text;
    return press.repeat ? text + " repeat" : text;
}

// The game's side: a key delegate that uses the letter 'u' (as a shortcut would) and leaves every
// other key, and a keypad delegate.
class Scene : public KeyDelegate, public KeypadDelegate {
public:
    explicit Scene(Heard& heard) : heard_(heard) {}
    bool keyPressed(const KeyPress& press) override
    {
        heard_.lines.push_back("key " + describe(press));
        // True marks the press as used and ends its way; false lets Back go on to keyBackClicked
        // and Ctrl+V to textPasted.
        return press.isCharacter('u');
    }
    void keyBackClicked() override { heard_.lines.push_back("back"); }
    void textPasted(const std::string& text) override { heard_.lines.push_back("paste " + text); }
    // The delegates are members of the fixture and not reference counted, so there is nothing to
    // do here. In return they must be unregistered before they are destroyed.
    void keyDelegateRetain() override {}
    void keyDelegateRelease() override {}
    void keypadDelegateRetain() override {}
    void keypadDelegateRelease() override {}

private:
    Heard& heard_;
};

class Front : public InputFront {
public:
    explicit Front(Heard& heard) : heard_(heard) {}
    // While this is true, presses are expected at overlayKeyPressed and not at the scene.
    bool hasOverlay() const override { return overlay; }
    void overlayKeyPressed(const KeyPress& press) override { heard_.lines.push_back("overlay " + describe(press)); }
    bool overlay = false;

private:
    Heard& heard_;
};

// Notes the kind of call and leaves out the positions, since the tests are about the sequence.
class Toucher : public StandardTouchDelegate {
public:
    explicit Toucher(Heard& heard) : heard_(heard) {}
    void touchesBegan(const std::vector<Touch*>&) override { heard_.lines.push_back("touch began"); }
    void touchesMoved(const std::vector<Touch*>&) override { heard_.lines.push_back("touch moved"); }
    void touchesEnded(const std::vector<Touch*>&) override { heard_.lines.push_back("touch ended"); }
    void touchesCancelled(const std::vector<Touch*>&) override { heard_.lines.push_back("touch cancelled"); }
    void touchDelegateRetain() override {}
    void touchDelegateRelease() override {}

private:
    Heard& heard_;
};

// Builds a key press; the event is zeroed first, so fields not set here have a defined value.
SDL_Event key(SDL_Keycode sym, uint16_t mod = KMOD_NONE, bool repeat = false)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

// Motion and button data are different members of the SDL_Event union, so the type decides which
// one is filled in. Their positions differ, so a motion after a press is a real move.
SDL_Event mouse(Uint32 type, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = 200;
        event.motion.y = 300;
    } else {
        event.button.button = button;
        event.button.x = 100;
        event.button.y = 100;
    }
    return event;
}

class PlayerInputTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // SDL's clipboard needs the video subsystem, so that is started before the text is set.
        // The paste case expects this very text.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_SetClipboardText("clipped");
        Director* director = Director::shared();
        director->getKeyDispatcher().addDelegate(&scene, 0);
        director->getKeypadDispatcher().addDelegate(&scene);
        director->getTouchDispatcher().addStandardDelegate(&toucher, 0);
    }

    // Delegates are unregistered while the Director is still up, and the base fixture is taken
    // down last.
    void TearDown() override
    {
        Director* director = Director::shared();
        director->getKeyDispatcher().removeDelegate(&scene);
        director->getKeypadDispatcher().removeDelegate(&scene);
        director->getTouchDispatcher().removeDelegate(&toucher);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EngineFixture::TearDown();
    }

    // Declared first because the recorders below hold references to it; members are destroyed in
    // reverse order, so it also outlives them.
    Heard heard;
    Scene scene{heard};
    Front front{heard};
    Toucher toucher{heard};
};

// A row holds one event and the full list of what was heard. A repeated Escape or Ctrl+V still
// reaches the delegate, but brings no back click or paste. Ctrl+V with Shift pastes nothing
// either, and the rows with Alt, the system key and F5 reach nobody.
TEST_F(PlayerInputTest, EachKeyReachesTheSceneOnceAndWhatNobodyUsedGoesOn)
{
    struct Case {
        const char* name;
        SDL_Event event;
        bool overlay;
        std::vector<std::string> heard;
    } cases[] = {
        {"Escape is the back key", key(SDLK_ESCAPE), false, {"key Back", "back"}},
        {"Backspace too", key(SDLK_BACKSPACE), false, {"key Back", "back"}},
        {"the keyboard's back key too", key(SDLK_AC_BACK), false, {"key Back", "back"}},
        {"a held back key backs once", key(SDLK_ESCAPE, KMOD_NONE, true), false, {"key Back repeat"}},
        {"an arrow", key(SDLK_LEFT), false, {"key Left"}},
        {"the keypad's Enter is Return", key(SDLK_KP_ENTER), false, {"key Return"}},
        {"a used letter goes no further", key(SDLK_u), false, {"key u"}},
        {"Ctrl+Z, undo", key(SDLK_z, KMOD_LCTRL), false, {"key ctrl+z"}},
        {"Ctrl+Y, redo, is the game's key", key(SDLK_y, KMOD_RCTRL), false, {"key ctrl+y"}},
        {"Ctrl+Shift+Z, redo", key(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT), false, {"key ctrl+shift+z"}},
        {"Ctrl+V pastes the clipboard", key(SDLK_v, KMOD_LCTRL), false, {"key ctrl+v", "paste clipped"}},
        {"a held Ctrl+V pastes once", key(SDLK_v, KMOD_LCTRL, true), false, {"key ctrl+v repeat"}},
        {"Ctrl+Shift+V pastes nothing", key(SDLK_v, KMOD_LCTRL | KMOD_LSHIFT), false, {"key ctrl+shift+v"}},
        {"V alone pastes nothing", key(SDLK_v), false, {"key v"}},
        {"Alt belongs to the desktop", key(SDLK_LEFT, KMOD_LALT), false, {}},
        {"the system key too", key(SDLK_r, KMOD_LGUI), false, {}},
        {"F5 is nobody's", key(SDLK_F5), false, {}},
        {"the overlay takes the back key", key(SDLK_ESCAPE), true, {"overlay Back"}},
        {"and every other key", key(SDLK_TAB, KMOD_LSHIFT), true, {"overlay shift+Tab"}},
        {"and the paste", key(SDLK_v, KMOD_LCTRL), true, {"overlay ctrl+v"}},
    };
    PlayerInput input(front);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.lines.clear();
        front.overlay = c.overlay;
        // True is expected even for F5, which nobody hears, so the result does not tell whether a
        // press was used.
        EXPECT_TRUE(input.handle(c.event));
        EXPECT_EQ(heard.lines, c.heard);
    }
}

// Motion counts between a left press and its release. A press while the finger is already down
// closes the old touch first, so the calls stay paired: began, ended, began, ended.
TEST_F(PlayerInputTest, TheMousesLeftButtonIsTheFinger)
{
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> heard;
    } cases[] = {
        {"press, drag, release", {mouse(SDL_MOUSEBUTTONDOWN), mouse(SDL_MOUSEMOTION), mouse(SDL_MOUSEBUTTONUP)},
         {"touch began", "touch moved", "touch ended"}},
        {"a move with the button up touches nothing", {mouse(SDL_MOUSEMOTION)}, {}},
        {"the right button touches nothing",
         {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEMOTION), mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT)},
         {}},
        {"a second press ends the first touch", {mouse(SDL_MOUSEBUTTONDOWN), mouse(SDL_MOUSEBUTTONDOWN), mouse(SDL_MOUSEBUTTONUP)},
         {"touch began", "touch ended", "touch began", "touch ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.lines.clear();
        // A new input per row starts with the finger up, whatever the row before did.
        PlayerInput input(front);
        for (const SDL_Event& event : c.events)
            EXPECT_TRUE(input.handle(event));
        EXPECT_EQ(heard.lines, c.heard);
    }

    PlayerInput input(front);
    heard.lines.clear();
    input.handle(mouse(SDL_MOUSEBUTTONDOWN));
    // Cancelling forgets the finger, so the release that follows has no touch to end. Otherwise
    // the delegate would hear two endings for one touch.
    input.cancelFinger();
    input.handle(mouse(SDL_MOUSEBUTTONUP));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"touch began", "touch cancelled"})) << "a cancelled finger is gone";
}

}  // namespace
