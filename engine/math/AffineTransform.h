#pragma once

#include "engine/math/Geometry.h"

namespace engine {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by an angle in degrees, positive clockwise (y up).
    static AffineTransform rotationClockwise(float degrees);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`: result(p) = this(inner(p)).
    AffineTransform operator*(const AffineTransform& inner) const;
    AffineTransform inverse() const;
    bool operator==(const AffineTransform&) const = default;
};

// The smallest upright rectangle holding the rectangle (0, 0, size) once transformed.
Rect transformedBounds(const AffineTransform& transform, const Size& size);

}  // namespace engine
