#pragma once

#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "theme/CurrentTheme.h"

#include <string>

// The theme as the menu pages use it. Without a theme manager the pages keep the look their code
// gives them: sprites come straight from the frame cache and nothing is styled.

// A sprite of the loaded frame, styled by the theme's element; null (logged) without the frame.
engine::Sprite* themedSprite(const std::string& page, const std::string& element, const std::string& frameName);
