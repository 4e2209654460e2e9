/*
 * Builds the pause dialog and carries out the player's choice. init lays down a dim, the panel and
 * a menu made from the kChoices table, whose rows tie a caption and its theme element to the
 * method a tap calls. Resume and the back key share one path, which closes the dialog and gives
 * the puzzle its input back. Puzzles and Exit store their destination in AppGlobals and then
 * change the scene.
 */
#include "game/dialogs/MenuDialog.h"

#include "app/AppGlobals.h"
#include "app/PlayerProfile.h"
#include "app/SceneRouter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/sprites/Sprite.h"
#include "game/Game.h"
#include "game/dialogs/DialogParts.h"
#include "theme/ThemeManager.h"
#include "ui/MenuButton.h"
#include "ui/PombiLabelTTF.h"
#include "theme/CurrentTheme.h"

#include <iterator>

namespace {

constexpr float kCaptionSize = 20;
// Distance between the centres of two choices, from the top choice down.
constexpr float kChoiceSpacing = 48;

struct Choice {
    unsigned textId;
    const char* text;
    const char* element;
    void (MenuDialog::*action)(engine::Ref*);
};

// The order of the rows is the order on screen, from the top down. init works out the layout from
// their number, so a new row needs no other change there.
constexpr Choice kChoices[] = {
    {34, "Resume", "resume", &MenuDialog::resumeButtonDidPress},
    {33, "Restart", "restart", &MenuDialog::restartButtonDidPress},
    {60, "Puzzles", "puzzles", &MenuDialog::puzzlesButtonDidPress},
    {32, "Exit", "exit", &MenuDialog::exitButtonDidPress},
};

}  // namespace

MenuDialog* MenuDialog::create()
{
    auto* dialog = new MenuDialog();
    return engine::createAutoreleased(dialog, dialog->init());
}

MenuDialog::~MenuDialog() = default;

bool MenuDialog::init()
{
    if (!Layer::init())
        return false;
    // Set before the panel is styled, because the theme can place the panel by its parent's size.
    setContentSize(dialog_parts::kDesignArea);
    setTouchMode(engine::TouchMode::OneByOne);
    // touchBegan accepts every touch, so at a priority ahead of the menus this layer would take
    // the taps meant for its own choices.
    setTouchPriority(dialog_parts::kModalWithMenuTouchPriority);
    setTouchEnabled(true);
    addChild(dialog_parts::createDimmingLayer(kPage));

    engine::Sprite* panel = dialog_parts::picture("dialog_menu.png");
    panel->setPosition(dialog_parts::kDesignArea.width * 0.5f, dialog_parts::kDesignArea.height * 0.5f);
    addChild(panel, 0, kPanelTag);
    styleNode(panel, kPage, "dlg");

    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    ThemeManager* theme = currentTheme();
    engine::Menu* menu = engine::Menu::create();
    const engine::Size& size = panel->getContentSize();
    menu->setPosition(size.width * 0.5f, size.height * 0.5f);
    panel->addChild(menu, 1, kMenuTag);
    styleNode(menu, kPage, "menu");
    // Centres the column on the menu's origin: four choices give 48 × 3 × 0.5 = 72, so they sit at
    // 72, 24, -24 and -72.
    float top = kChoiceSpacing * (static_cast<float>(std::size(kChoices)) - 1) * 0.5f;
    for (const Choice& choice : kChoices) {
        PombiLabelTTF* label = PombiLabelTTF::create(globals->getLocalizeString(choice.textId, choice.text).text,
                                                     MenuButton::captionFontName(), kCaptionSize);
        if (theme)
            label->setColor(theme->getColor(label, kPage, choice.element));
        engine::MenuItemLabel* item = engine::MenuItemLabel::create(label, this, choice.action);
        item->setPosition(0, top);
        menu->addChild(item);
        top -= kChoiceSpacing;
    }
    return true;
}

engine::Menu* MenuDialog::getMenu() const
{
    // The menu hangs on the panel and not on the dialog, hence the lookup in two steps.
    engine::Node* panel = getChildByTag(kPanelTag);
    return panel ? dynamic_cast<engine::Menu*>(panel->getChildByTag(kMenuTag)) : nullptr;
}

void MenuDialog::keyBackClicked()
{
    // Removal may drop the last other reference to the dialog; this one keeps it alive until the
    // method returns.
    engine::RefPtr<MenuDialog> keep(this);
    // Looked up before the removal, since gameOf goes through the dialog's parent.
    Game* game = dialog_parts::gameOf(this);
    removeFromParentAndCleanup(true);
    // A solve still running gives input back when it ends.
    if (game && !(game->getPuzzle() && game->getPuzzle()->isSolving()))
        game->puzzleReady(true);
}

void MenuDialog::resumeButtonDidPress(engine::Ref*)
{
    dialog_parts::playSound(dialog_parts::kClickSound);
    keyBackClicked();
}

void MenuDialog::restartButtonDidPress(engine::Ref*)
{
    dialog_parts::playSound(dialog_parts::kClickSound);
    engine::RefPtr<MenuDialog> keep(this);
    Game* game = dialog_parts::gameOf(this);
    // The dialog goes first, so the puzzle restarts without it on the center node.
    removeFromParentAndCleanup(true);
    if (game)
        game->restartPuzzle();
}

void MenuDialog::puzzlesButtonDidPress(engine::Ref*)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    PlayerProfile* profile = globals->currentProfile();
    // Without a profile the browser is given mode 0.
    globals->setBrowseMode(profile ? profile->getMode() : 0);
    leaveForMenus(kPackBrowserPage);
}

void MenuDialog::exitButtonDidPress(engine::Ref*)
{
    leaveForMenus(kMainMenuPage);
}

void MenuDialog::leaveForMenus(unsigned page)
{
    if (engine::Menu* menu = getMenu())
        menu->setEnabled(false);
    dialog_parts::playSound(dialog_parts::kClickSound);
    // The page is stored before the scene changes, because openMenuScene takes no argument and
    // reads it from AppGlobals.
    AppGlobals::sharedAppGlobals()->setMenuPageToShow(page);
    changeScene(SceneKind::Menus);
}
