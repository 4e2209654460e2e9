#pragma once

#include "engine/math/Geometry.h"

#include <string>

namespace engine {
class Node;
}  // namespace engine

// A wallpaper that covers a window of any width, and as tall as its strip, without stretching: copies of one picture strip
// side by side, one every (strip width - kWallStripOverlap) points, one of them starting at `left`,
// each centred on the window's height. A strip's last kWallStripOverlap points repeat its first
// ones, so neighbours overlap with no seam. Null (logged) when the picture cannot be read.
constexpr float kWallStripOverlap = 2;
engine::Node* wallStrips(const std::string& pictureFile, const engine::Size& window, float left);
