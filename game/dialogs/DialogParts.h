#pragma once

#include "engine/math/Geometry.h"
#include "game/ScenePictures.h"

#include <string>

namespace engine {
class LayerColor;
class Node;
}  // namespace engine

class Game;

// What the dialogs of the game scene share. A dialog is a layer added to the game's center node, the
// 320 by 480 design area; it takes that area as its own size, so that the theme's parent names
// ("hwp", "hhp") place its panel in the middle of the design.
namespace dialog_parts {

inline constexpr engine::Size kDesignArea{320, 480};
// A window at least this wide for its height (4:3) shows the design area scaled down, and the
// dimming layer scaled up to cover it.
inline constexpr float kShortScreenRatio = 1.3333334f;
inline constexpr float kShortScreenDimScale = 1.12f;
inline constexpr const char* kClickSound = "sound/click.mp3";
// A modal dialog claims every touch before the game's menu (engine::Menu::kHandlerPriority, -128) and
// its blocks (0) see it; one with a menu of its own comes right after the menus.
inline constexpr int kModalTouchPriority = -129;
inline constexpr int kModalWithMenuTouchPriority = -127;

// The side of the dimming layer's square: well beyond the longest side of any window shape's design
// area (2.3 times 480 points), so a dialog's dim still covers the window after it is resized.
inline constexpr float kDimmingSide = 2.5f * 480 * 2.3f;
// A square colour layer kDimmingSide points wide in the colour of (page, "layer-color"), centred on
// the design area so that it covers the whole window of any shape, and scaled 1.12 on short ones.
engine::LayerColor* createDimmingLayer(const std::string& page);
using scene_pictures::picture;
// The game scene whose center node holds the dialog; null when it is not there.
Game* gameOf(const engine::Node* dialog);
// Plays a themed sound.
void playSound(const std::string& name);

}  // namespace dialog_parts
