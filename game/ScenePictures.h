#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Pictures and theme styling of the game scene and its dialogs.
namespace scene_pictures {

// The picture of a sprite frame, or of an image file of that name; an empty sprite, logged, when
// there is neither, so that the scene keeps its shape without the art.
engine::Sprite* picture(const std::string& name);
// Styles the node with (page, element) when a theme manager exists.
void style(engine::Node* node, const std::string& page, const std::string& element);

}  // namespace scene_pictures
