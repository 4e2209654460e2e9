#pragma once

#include "engine/menu/Menu.h"
#include "ui/GameModeMenuItem.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

// The game modes, as the profile's mode and AppGlobals::browseMode hold them.
enum GameMode : unsigned {
    kRelaxMode = 0,
    kChallengeMode = 1,
};

// Tags of the mode menu in its page and of the items in the menu.
constexpr int kModeMenuTag = 10;
constexpr int kRelaxItemTag = 11;
constexpr int kChallengeItemTag = 12;

// What the three mode pages show: the navigation bar titled "Select Mode" and a menu with the
// Relax item above the Challenge item.
struct ModeChoice {
    NavigationBar* bar = nullptr;
    engine::Menu* menu = nullptr;
    GameModeMenuItem* relax = nullptr;
    GameModeMenuItem* challenge = nullptr;
};

// Adds the bar to the page with `delegate` receiving its back button, and makes the items and
// their menu, which is not added yet; an item's choice is ignored once the page slides out. Items that cannot be made are left out (logged). The menu
// has the default layout: at the window's centre, the Relax item's centre
// truncate(window height / 2 - bar height - its height) above it, the Challenge item 100 points
// (truncated) below that.
ModeChoice makeModeChoice(MenuLayer* page, NavigationBarDelegate* delegate, engine::MenuItem::Callback relax,
                          engine::MenuItem::Callback challenge);
// Themes the menu and both items with the page's elements "menu", "relax" and "challenge".
void styleModeChoice(const ModeChoice& choice, const char* themePage);
// Sets the current profile's mode in memory and starts the game on its
// pack and puzzle of that mode.
void playMode(unsigned mode);
