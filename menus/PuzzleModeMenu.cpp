/*
 * Offers two mode buttons and hands the choice to the pack browser. Both button handlers go
 * through browse(), which stores the mode in AppGlobals before the slide to the left starts; the
 * slide's callback then switches the page. Back, from the bar or the key, slides to the right and
 * ends on the main menu.
 */
#include "menus/PuzzleModeMenu.h"

#include "app/AppGlobals.h"
#include "menus/MenuPages.h"
#include "menus/ModeChoice.h"
#include "menus/PageNavigation.h"

PuzzleModeMenu* PuzzleModeMenu::create()
{
    auto* page = new PuzzleModeMenu();
    return engine::createAutoreleased(page, page->init());
}

void PuzzleModeMenu::initMenus()
{
    // Keeps a repeated call from adding a second menu; the base class is called either way.
    if (!isMenusInitialised()) {
        ModeChoice choice =
            makeModeChoice(this, this, engine::MenuItem::bind(this, &PuzzleModeMenu::relaxButtonDidPress),
                           engine::MenuItem::bind(this, &PuzzleModeMenu::chalengeButtonDidPress));
        menu_ = choice.menu;
        addChild(choice.menu);
        styleModeChoice(choice, "puzzle-mode-menu");
    }
    MenuLayer::initMenus();
}

void PuzzleModeMenu::relaxButtonDidPress(engine::Ref*)
{
    browse(kRelaxMode);
}

void PuzzleModeMenu::chalengeButtonDidPress(engine::Ref*)
{
    browse(kChallengeMode);
}

void PuzzleModeMenu::browse(unsigned mode)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    globals->playSound("sound/click.mp3");
    globals->setBrowseMode(mode);
    moveOutToLeftAndCall(&PuzzleModeMenu::switchToPuzzlePackMenu);
}

void PuzzleModeMenu::switchToPuzzlePackMenu()
{
    switchPage(this, kPuzzlePackMenuPage);
}

void PuzzleModeMenu::switchToMainMenu()
{
    switchPage(this, kMainMenuPage);
}

void PuzzleModeMenu::keyBackClicked()
{
    moveOutToRightAndCall(&PuzzleModeMenu::switchToMainMenu);
}

void PuzzleModeMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}
