/*
 * Offers the two game modes and starts the chosen one. initMenus builds the choice once and binds
 * each button to its DidPress method, which plays the click and slides the page out to the left
 * with playRelaxMode or playChallengeMode as the follow-up; both end in playMode. Going back
 * slides the other way, to the themes page.
 */
#include "menus/ThemePlayMenu.h"

#include "app/AppGlobals.h"
#include "menus/MenuPages.h"
#include "menus/ModeChoice.h"
#include "menus/PageNavigation.h"

ThemePlayMenu* ThemePlayMenu::create()
{
    auto* page = new ThemePlayMenu();
    return engine::createAutoreleased(page, page->init());
}

void ThemePlayMenu::initMenus()
{
    // The guard keeps a repeated call from adding a second menu on top of the first, while the
    // base class's initMenus runs every time.
    if (!isMenusInitialised()) {
        ModeChoice choice =
            makeModeChoice(this, this, engine::MenuItem::bind(this, &ThemePlayMenu::relaxButtonDidPress),
                           engine::MenuItem::bind(this, &ThemePlayMenu::chalengeButtonDidPress));
        menu_ = choice.menu;
        addChild(choice.menu);
        styleModeChoice(choice, "themeplaymenu");
    }
    MenuLayer::initMenus();
}

void ThemePlayMenu::relaxButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound("sound/click.mp3");
    moveOutToLeftAndCall(&ThemePlayMenu::playRelaxMode);
}

void ThemePlayMenu::chalengeButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound("sound/click.mp3");
    moveOutToLeftAndCall(&ThemePlayMenu::playChallengeMode);
}

void ThemePlayMenu::playRelaxMode()
{
    playMode(kRelaxMode);
}

void ThemePlayMenu::playChallengeMode()
{
    playMode(kChallengeMode);
}

void ThemePlayMenu::switchToThemeMenu()
{
    switchPage(this, kThemesMenuPage);
}

void ThemePlayMenu::keyBackClicked()
{
    moveOutToRightAndCall(&ThemePlayMenu::switchToThemeMenu);
}

void ThemePlayMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}
