#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/touch/Touch.h"

namespace desktop {

// The one finger of a desktop: pointer presses, moves and releases in frame pixels (from the
// top-left) become touches for the engine's dispatcher.
class Finger {
public:
    void down(engine::Point framePixel);
    void move(engine::Point framePixel);
    void up(engine::Point framePixel);
    // The pointer left in a way that ends the gesture without a release (focus lost, window hidden).
    void cancel();
    bool isDown() const { return static_cast<bool>(touch_); }

private:
    engine::RefPtr<engine::Touch> touch_;
    int nextId_ = 0;
};

}  // namespace desktop
