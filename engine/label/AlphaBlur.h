#pragma once

#include <vector>

namespace engine {

// Softens a coverage image (row-major, values 0..1) in place with `passes` box blurs along each
// axis; three passes come close to a Gaussian. The radius is in pixels and may be fractional:
// the two outermost taps then weigh by the fraction. Outside the image counts as empty, so
// coverage bleeds out of the edges and the total shrinks there.
void blurAlpha(std::vector<float>& alpha, int width, int height, float radius, int passes = 3);

// How far in pixels blurAlpha spreads coverage beyond where it was.
int blurReach(float radius, int passes = 3);

}  // namespace engine
