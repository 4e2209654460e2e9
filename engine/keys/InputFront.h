#pragma once

#include "engine/keys/KeyPress.h"

namespace engine {

// What a front end puts between the player's keys and the scene: an overlay of its own above the
// scene (an alert of its host), which takes every key while it is open. Meanwhile the scene hears
// no key and no wheel.
class InputFront {
public:
    virtual ~InputFront() = default;
    virtual bool hasOverlay() const = 0;
    // A press while the overlay is open.
    virtual void overlayKeyPressed(const KeyPress& press) = 0;
};

}  // namespace engine
