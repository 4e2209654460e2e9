#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Geometry.h"

#include <functional>

namespace engine {

// Where a node was last drawn, to tell whether a new transform shows: one that moves no corner of
// what the node covers by half a frame pixel or more leaves the frame as it is.
class DrawnPlace {
public:
    static constexpr float kVisiblePixels = 0.5f;

    void record(const AffineTransform& nodeToWorld)
    {
        nodeToWorld_ = nodeToWorld;
        known_ = true;
    }

    // Whether the node, now placed by `nodeToWorld` and covering `covered()` (a rectangle in its own
    // space, asked for only when the node turned or changed scale), moves visibly on a frame that
    // `worldToFrame` maps the world to. Always true while the node has not been drawn.
    bool movesVisibly(const AffineTransform& nodeToWorld, const AffineTransform& worldToFrame,
                      const std::function<Rect()>& covered) const;

private:
    AffineTransform nodeToWorld_;
    bool known_ = false;
};

}  // namespace engine
