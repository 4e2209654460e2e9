/*
 * Builds the two mode buttons and turns a press into a click, a slide to the left and the start of
 * that mode. Both ways back, the key and the bar's button, end in keyBackClicked and slide right
 * to the main menu. The steps named in the slide calls do the actual switching, so the button
 * handlers change no page themselves.
 */
#include "menus/PlayMenu.h"

#include "app/AppGlobals.h"
#include "menus/MenuPages.h"
#include "menus/ModeChoice.h"
#include "menus/PageLook.h"
#include "menus/PageNavigation.h"
#include "theme/ThemeManager.h"

namespace {

constexpr const char* kPage = "playmenu";

void placeFromTheme(engine::Node* node, const char* element)
{
    ThemeManager* theme = currentTheme();
    // Without a theme the node keeps the place makeModeChoice gave it.
    if (node && theme)
        node->setPosition(theme->getPosition(node, kPage, element));
}

}  // namespace

PlayMenu* PlayMenu::create()
{
    auto* page = new PlayMenu();
    return engine::createAutoreleased(page, page->init());
}

void PlayMenu::initMenus()
{
    // Once the menus count as initialised, a further call adds no second menu to the page.
    if (!isMenusInitialised()) {
        ModeChoice choice = makeModeChoice(this, this, engine::MenuItem::bind(this, &PlayMenu::relaxButtonDidPress),
                                           engine::MenuItem::bind(this, &PlayMenu::chalengeButtonDidPress));
        menu_ = choice.menu;
        placeFromTheme(choice.menu, "menu");
        placeFromTheme(choice.relax, "relax");
        placeFromTheme(choice.challenge, "challenge");
        addChild(choice.menu);
    }
    MenuLayer::initMenus();
}

void PlayMenu::relaxButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound("sound/click.mp3");
    moveOutToLeftAndCall(&PlayMenu::playRelaxMode);
}

void PlayMenu::chalengeButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound("sound/click.mp3");
    moveOutToLeftAndCall(&PlayMenu::playChallengeMode);
}

void PlayMenu::playRelaxMode()
{
    playMode(kRelaxMode);
}

void PlayMenu::playChallengeMode()
{
    playMode(kChallengeMode);
}

void PlayMenu::switchToMainMenu()
{
    switchPage(this, kMainMenuPage);
}

void PlayMenu::keyBackClicked()
{
    moveOutToRightAndCall(&PlayMenu::switchToMainMenu);
}

void PlayMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}
