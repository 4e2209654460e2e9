#include "engine/math/AffineTransform.h"

#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotationClockwise(float degrees)
{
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
    if (det == 0)
        return identity();
    float inv = 1.0f / det;
    return {d * inv,  -b * inv, -c * inv, a * inv,
            (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
