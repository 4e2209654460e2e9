#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/math/Geometry.h"

#include <initializer_list>
#include <string>

namespace engine {
class Animation;
class Node;
}  // namespace engine

// The small motions the entrances of the solved dialogs are made of.
namespace solved_actions {

// Up by `rise` and back down (down and back up for a negative rise), `seconds` each way.
engine::ActionInterval* bob(float rise, float seconds);
// The action, run again and again.
engine::Action* forever(engine::ActionInterval* action);
// Turns by each angle in turn, `seconds` each.
engine::ActionInterval* turns(float seconds, std::initializer_list<float> degrees);
// The frames of these names, `seconds` each, getting back the sprite's own frame at the end when
// `restore` is set; null (logged) when one of them is not loaded.
engine::Animation* animation(std::initializer_list<std::string> names, float seconds, bool restore);
// Shows the frames of these names, `seconds` each, keeping the last; null (logged) when one of them
// is not loaded.
engine::ActionInterval* frames(std::initializer_list<std::string> names, float seconds);
// The named animation of the animation cache; null (logged) when it is not cached.
engine::ActionInterval* cached(const std::string& name);
// Fades in over `fade` while moving by `offset` over `move`.
engine::ActionInterval* fadeInMovingBy(float fade, float move, const engine::Point& offset);
// Fades in over `fade` while moving to `place` over `move`.
engine::ActionInterval* fadeInMovingTo(float fade, float move, const engine::Point& place);
// Fades in over `fade` while growing to `scale` over `grow`.
engine::ActionInterval* fadeInGrowing(float fade, float grow, float scale);

// Makes the node transparent and visible, ready to fade in.
void hideForFadeIn(engine::Node* node);

}  // namespace solved_actions
