/*
 * Shared building blocks for pages that let the player choose between Relax and Challenge. A page
 * calls makeModeChoice for the bar, the items and a menu in default layout, may then restyle them
 * with styleModeChoice, and adds the menu itself. A choice made in the menu can end in playMode,
 * which stores the mode and changes to the game scene.
 */
#include "menus/ModeChoice.h"

#include "app/AppGlobals.h"
#include "app/SceneRouter.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/PageLook.h"
#include "menus/PageNavigation.h"
#include "ui/VantorelMenu.h"

#include <cmath>
#include <utility>

namespace {

constexpr float kItemSpacing = 100;

// The English title and subtitle are passed along with their text ids. When the item cannot be
// made the result is null, which callers must check.
GameModeMenuItem* makeItem(int type, unsigned titleId, const char* title, unsigned subtitleId, const char* subtitle,
                           const char* icon, engine::MenuItem::Callback callback)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    GameModeMenuItem* item = GameModeMenuItem::itemWithType(type, globals->getLocalizeString(titleId, title).text,
                                                            globals->getLocalizeString(subtitleId, subtitle).text, icon,
                                                            std::move(callback));
    if (!item)
        engine::log("Menus: no mode item %s", title);
    return item;
}

}  // namespace

ModeChoice makeModeChoice(MenuLayer* page, NavigationBarDelegate* delegate, engine::MenuItem::Callback relax,
                          engine::MenuItem::Callback challenge)
{
    // Once one mode is chosen and the page slides out, a second tap on the other is too late.
    auto once = [page](engine::MenuItem::Callback choose) -> engine::MenuItem::Callback {
        // The check runs at the moment of the tap, not when the menu is built. The page is held as
        // a plain pointer, so the item must not outlive it. An empty callback makes the tap do
        // nothing.
        return [page, choose = std::move(choose)](engine::MenuItem* sender) {
            if (!page->isLeaving() && choose)
                choose(sender);
        };
    };
    relax = once(std::move(relax));
    challenge = once(std::move(challenge));
    ModeChoice choice;
    choice.bar = addNavigationBar(page, delegate, 64, "Select Mode");
    choice.relax = makeItem(GameModeMenuItemTypeRelax, 62, "Relax Mode", 61,
                            "Relax and enjoy the game with no\npressure", "icon_relax.png", std::move(relax));
    choice.challenge = makeItem(GameModeMenuItemTypeChallenge, 51, "Challenge Mode", 50, "Master your puzzle skill",
                                "icon_challenge.png", std::move(challenge));
    choice.menu = VantorelMenu::menuWithItems({choice.relax, choice.challenge});
    choice.menu->setTag(kModeMenuTag);
    if (choice.relax)
        choice.relax->setTag(kRelaxItemTag);
    if (choice.challenge)
        choice.challenge->setTag(kChallengeItemTag);

    engine::Size win = engine::Director::shared()->getWinSize();
    choice.menu->setPosition(win.width / 2, win.height / 2);
    float barHeight = choice.bar ? choice.bar->getContentSize().height : 0;
    float relaxHeight = choice.relax ? choice.relax->getContentSize().height : 0;
    // Positions are relative to the menu at the window's centre. With a window 768 high, a bar of
    // 100 and an item of 120, Relax stands at 384 - 100 - 120 = 164 and Challenge at 64. A missing
    // bar or item counts as height 0.
    float relaxY = std::trunc(win.height / 2 - barHeight - relaxHeight);
    if (choice.relax)
        choice.relax->setPosition(0, relaxY);
    if (choice.challenge)
        choice.challenge->setPosition(0, std::trunc(relaxY - kItemSpacing));
    return choice;
}

// Call this after makeModeChoice, whose default positions are the starting point for the theme.
void styleModeChoice(const ModeChoice& choice, const char* themePage)
{
    styleNode(choice.menu, themePage, "menu");
    styleNode(choice.relax, themePage, "relax");
    styleNode(choice.challenge, themePage, "challenge");
}

void playMode(unsigned mode)
{
    PlayerProfile* profile = AppGlobals::sharedAppGlobals()->currentProfile();
    if (!profile) {
        engine::log("Menus: no player profile to play with");
        return;
    }
    // The mode is set before the scene changes because the game starts from the profile's mode.
    // Without a profile the scene is left as it is.
    profile->setMode(mode);
    changeScene(SceneKind::Game, kGameFadeDuration);
}
