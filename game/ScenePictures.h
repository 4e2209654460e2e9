#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Pictures of the game scene and its dialogs.
namespace scene_pictures {

// The picture of a sprite frame, or of an image file of that name; an empty sprite, logged, when
// there is neither, so that the scene keeps its shape without the art.
engine::Sprite* picture(const std::string& name);
// The picture of an image file, found through the theme's directory; an empty sprite, logged, when
// there is none.
engine::Sprite* imagePicture(const std::string& file);

}  // namespace scene_pictures
