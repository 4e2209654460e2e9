#pragma once

#include "engine/base/Ref.h"
#include "engine/keys/InputFront.h"
#include "engine/keys/KeyPress.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <optional>

namespace engine {

// The game controllers, plugged in and out while the game runs: the D-pad and the left stick are
// the arrow keys, A is Return, B the back key and Start the pause key. A direction held on the
// D-pad or past the stick's dead zone presses its arrow at once and again after kRepeatDelay, then
// every kRepeatInterval, until it is let go. Presses go where the keyboard's do (deliverKey). Main thread only.
class Gamepad : public Ref {
public:
    // A stick must lean this far (of 32767) before it counts as a direction, and come back within
    // kReleaseZone before it lets go: a resting stick that drifts presses nothing.
    static constexpr int kDeadZone = 16000;
    static constexpr int kReleaseZone = 12000;
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;

    // Starts SDL's game controller support; without it (logged) no controller is heard.
    static Gamepad* create(InputFront& front);
    ~Gamepad() override;

    // Controller events (added, removed, buttons, axes); others are left alone.
    void handle(const SDL_Event& event);

private:
    explicit Gamepad(InputFront& front) : front_(front) {}
    bool init();

    void added(int deviceIndex);
    void removed(SDL_JoystickID instance);
    void button(uint8_t button, bool down);
    void axis(uint8_t axis, int16_t value);
    void hold(Key key);
    void letGo(Key key);
    void press(Key key, bool repeat);

    InputFront& front_;
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::optional<Key> held_;
    std::optional<Key> stick_;
    int16_t stickX_ = 0;
    int16_t stickY_ = 0;
};

}  // namespace engine
