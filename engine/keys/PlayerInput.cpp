/*
 * Sorts SDL events to the finger, the keyboard, the wheel or the gamepad, and returns true for the
 * kinds it claims even when they lead to nothing, such as a key with no mapping.
 */
#include "engine/keys/PlayerInput.h"

#include "engine/keys/Gamepad.h"
#include "engine/keys/KeyDelivery.h"
#include "engine/keys/SdlKeys.h"

#include <SDL_events.h>

namespace engine {

PlayerInput::PlayerInput(InputFront& front) : front_(front), gamepad_(Gamepad::create(front)) {}

PlayerInput::~PlayerInput() = default;

bool PlayerInput::handle(const SDL_Event& event)
{
    if (finger_.followMouse(event))
        return true;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: return true;
    case SDL_KEYDOWN:
        if (std::optional<KeyPress> press = keyPressFor(event.key))
            deliverKey(*press, front_);
        return true;
    case SDL_MOUSEWHEEL: {
        // SDL's y is positive away from the user, so it is negated: a preciseY of -1 becomes 1
        // notch towards the content's end. A flipped wheel already reports the opposite sign.
        float notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1.0f : -1.0f);
        deliverWheel(Point(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)), notches,
                     front_);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        if (gamepad_)
            gamepad_->handle(event);
        return true;
    default: return false;
    }
}

}  // namespace engine
