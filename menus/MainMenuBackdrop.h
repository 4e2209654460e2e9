#pragma once

#include "engine/math/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

// The main menu's own background for a window of any shape, drawn over the menu scene's wallpaper
// and never stretched: the theme's ground band repeated along the bottom edge ("titleground.png")
// and, in a theme that has them, a band along the top edge ("titlesky.png") and a drape in each
// top corner ("titledrape.png", mirrored on the right). The bands repeat in step with a design
// column in the window's middle. Null (logged) when not even the ground band can be read.
engine::Node* mainMenuBackdrop(const engine::Size& window);
