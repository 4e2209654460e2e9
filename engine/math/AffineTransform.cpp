/*
 * Builds a rotation, chains and inverts 2D affine maps, and measures the upright box around a
 * mapped rectangle, returning new values and leaving the operands unchanged.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotationClockwise(float degrees)
{
    // With y up this matrix turns counterclockwise for positive angles, hence the minus: 90
    // degrees sends (1, 0) to (0, -1).
    float radians = -degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::operator*(const AffineTransform& m) const
{
    return {a * m.a + c * m.b,       b * m.a + d * m.b,       a * m.c + c * m.d,
            b * m.c + d * m.d,       a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

AffineTransform AffineTransform::inverse() const
{
    float det = a * d - b * c;
    // A map that flattens the plane, such as a scale of 0, cannot be undone; the identity comes
    // back instead of a division by zero.
    if (det == 0)
        return identity();
    float inv = 1.0f / det;
    return {d * inv,  -b * inv, -c * inv, a * inv,
            (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect transformedBounds(const AffineTransform& transform, const Size& size)
{
    Point corners[4] = {transform.apply({0, 0}), transform.apply({size.width, 0}), transform.apply({0, size.height}),
                        transform.apply({size.width, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    // After a rotation any corner may be the extreme one, so all four are compared.
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
