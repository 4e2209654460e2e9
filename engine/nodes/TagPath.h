#pragma once

#include "engine/math/Geometry.h"

#include <optional>
#include <span>

namespace engine {

class Node;

// Follows tags from the running scene: {4098, 7} is the child tagged 7 of the scene's child 4098.
// Null when a tag finds no child or no scene runs.
Node* nodeAtTagPath(std::span<const int> tagPath);
// The frame pixel (from the top-left) at the centre of the node the path finds, when it and every
// parent are visible; none otherwise.
std::optional<Point> visibleCentreAtTagPath(std::span<const int> tagPath);

}  // namespace engine
