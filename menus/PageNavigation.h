#pragma once

#include "engine/nodes/Node.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

#include <string>

// Shows page `index` of the multiplexer the page lies in; logged when the page lies in none.
void switchPage(engine::Node* page, unsigned index);
// The page's navigation bar, titled with localized string `titleId`, reporting its back button to
// `delegate`, added to the page at `zOrder`. Null (logged) when it cannot be made.
NavigationBar* addNavigationBar(MenuLayer* page, NavigationBarDelegate* delegate, unsigned titleId,
                                const std::string& title, int zOrder = 0);
// How long the menus fade into the game scene.
constexpr float kGameFadeDuration = 1.0f;
