#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/SdlForward.h"
#include "engine/keys/InputFront.h"
#include "engine/touch/Finger.h"

namespace engine {

class Gamepad;

// The player's events in a front end's loop: the mouse's left button is the finger, the keyboard
// (keyPressFor) and the game controllers (Gamepad) are keys, and the wheel scrolls; keys and the
// wheel go past the front's overlay (deliverKey, deliverWheel). Main thread only.
class PlayerInput {
public:
    explicit PlayerInput(InputFront& front);
    ~PlayerInput();
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    // Whether the event was one of the player's; others are left to the front end.
    bool handle(const SDL_Event& event);
    // The finger's gesture ends without a release (the focus lost, a hidden page, a new frame size).
    void cancelFinger() { finger_.cancel(); }

private:
    InputFront& front_;
    Finger finger_;
    RefPtr<Gamepad> gamepad_;
};

}  // namespace engine
