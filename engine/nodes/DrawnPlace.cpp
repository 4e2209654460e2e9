/*
 * Compares a node's last drawn transform with its present one, both mapped to the frame, to decide
 * whether the difference can be seen.
 */
#include "engine/nodes/DrawnPlace.h"

#include <algorithm>

namespace engine {

bool DrawnPlace::movesVisibly(const AffineTransform& nodeToWorld, const AffineTransform& worldToFrame,
                              const std::function<Rect()>& covered) const
{
    if (!known_)
        return true;
    AffineTransform now = worldToFrame * nodeToWorld;
    AffineTransform drawn = worldToFrame * nodeToWorld_;
    auto shift = [&](Point p) { return (now.apply(p) - drawn.apply(p)).length(); };
    if (shift(Point()) >= kVisiblePixels)
        return true;
    // With the same linear part every point shifts as the origin does, so the test above has
    // settled it and covered() is not called.
    bool sameShape = now.a == drawn.a && now.b == drawn.b && now.c == drawn.c && now.d == drawn.d;
    if (sameShape)
        return false;
    // Turned or scaled: the corners farthest from the origin move the most.
    Rect area = covered();
    // Without an area there are no useful corners to test, so the move counts as visible. A NaN
    // size also ends here.
    if (!(area.size.width > 0) && !(area.size.height > 0))
        return true;
    const Point corners[] = {area.origin, {area.maxX(), area.minY()}, {area.minX(), area.maxY()},
                             {area.maxX(), area.maxY()}};
    return std::any_of(std::begin(corners), std::end(corners), [&](Point p) { return shift(p) >= kVisiblePixels; });
}

}  // namespace engine
