#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/SdlForward.h"
#include "engine/math/Geometry.h"
#include "engine/touch/Touch.h"

namespace engine {

// The one finger of a pointer (a mouse, or the first finger on a touch screen): presses, moves
// and releases in frame pixels (from the top-left) become touches for the engine's dispatcher.
class Finger {
public:
    // The mouse's left button as the finger: its press, the moves while it is down and its
    // release, at the event's pixel. Whether the event was one of those.
    bool followMouse(const SDL_Event& event);

    void down(Point framePixel);
    void move(Point framePixel);
    void up(Point framePixel);
    // The pointer left in a way that ends the gesture without a release (focus lost, window hidden).
    void cancel();
    bool isDown() const { return static_cast<bool>(touch_); }

private:
    RefPtr<Touch> touch_;
    int nextId_ = 0;
};

}  // namespace engine
