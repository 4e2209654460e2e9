/*
 * Builds and runs what the solved dialogs share: panel, pictures, title, cleared text and buttons.
 * initSolvedDialog has to come first, because it stores the page name and tags that the builders
 * and getters use, and addPanel has to precede the title and the buttons, which hang on the panel.
 * Nodes are not kept in members but found again by tag, which is also how the entrance stages get
 * theirs through require. The button handlers share leaving_, so the dialog is left only once.
 */
#include "game/dialogs/SolvedDialog.h"

#include "app/AppGlobals.h"
#include "app/PlayerProfile.h"
#include "app/SceneRouter.h"
#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/sprites/Sprite.h"
#include "game/Game.h"
#include "game/ThemeChoices.h"
#include "game/dialogs/DialogParts.h"
#include "theme/ThemeManager.h"
#include "ui/MenuButton.h"
#include "ui/StrokeLabelTTF.h"
#include "ui/TextAnimationObject.h"
#include "theme/CurrentTheme.h"

#include <cstdio>

namespace {

constexpr const char* kCaptionFont = "CooperBlackStd.ttf";
constexpr const char* kLanguageFont = "mplus-1c-bold.ttf";
constexpr int kClearedSize = 24;
constexpr float kTitleSize = 18;
constexpr unsigned kPackBrowserPage = 3;
// The outline of a caption that stands in for a missing button picture.
constexpr float kFallbackOutline = 2;

// What sets one button apart. The text id and text go to the localized lookup, the element is the
// name used for styling, and the picture is the middle part of the file name. Element and picture
// differ for the first button because "menu" already styles the menu that holds them.
struct Button {
    unsigned textId;
    const char* text;
    const char* element;
    const char* picture;
    void (SolvedDialog::*action)(engine::Ref*);
    int tag;
};

constexpr Button kButtons[] = {
    {29, "Menu", "menu-item", "menu", &SolvedDialog::onMenu, SolvedDialog::kMenuButtonTag},
    {30, "Next", "next", "next", &SolvedDialog::onNext, SolvedDialog::kNextButtonTag},
    {31, "Retry", "retry", "retry", &SolvedDialog::onRetry, SolvedDialog::kRetryButtonTag},
};

}  // namespace

SolvedDialog::~SolvedDialog() = default;

// Language 0 uses the caption font and any other language the second one.
std::string SolvedDialog::languageFont()
{
    return AppGlobals::sharedAppGlobals()->getCurrentLanguage() != 0 ? kLanguageFont : kCaptionFont;
}

std::string SolvedDialog::numbered(const char* format, int number)
{
    // Longer results are cut to 63 characters. The format has to take exactly one int.
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

bool SolvedDialog::initSolvedDialog(const std::string& page, int menuTag, int clearedTag)
{
    if (!Layer::init())
        return false;
    page_ = page;
    menuTag_ = menuTag;
    clearedTag_ = clearedTag;
    setContentSize(dialog_parts::kDesignArea);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(dialog_parts::kModalWithMenuTouchPriority);
    setTouchEnabled(true);
    return true;
}

// The panel's tag is how getPanel finds it later. It is centred before styling, so the centre is
// only the default place.
engine::Sprite* SolvedDialog::addPanel(const std::string& pictureName)
{
    engine::Sprite* panel = dialog_parts::picture(pictureName);
    panel->setPosition(dialog_parts::kDesignArea.width * 0.5f, dialog_parts::kDesignArea.height * 0.5f);
    addChild(panel, 0, kPanelTag);
    styleNode(panel, page_, "dlg");
    return panel;
}

// Returns null, after logging, when the picture is not found, so callers must check before using
// the result.
engine::Sprite* SolvedDialog::addPicture(engine::Node* parent, const std::string& pictureName, int z, int tag,
                                         const std::string& element)
{
    engine::Sprite* sprite = MenuItemImageExtended::getSprite(pictureName);
    if (!sprite) {
        engine::log("Solved dialog: no picture %s", pictureName.c_str());
        return nullptr;
    }
    const engine::Size& size = parent->getContentSize();
    sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    parent->addChild(sprite, z, tag);
    styleNode(sprite, page_, element);
    return sprite;
}

TextAnimationObject* SolvedDialog::addClearedText(engine::Node* parent, int z, bool outlined,
                                                  const engine::Color3B& outline)
{
    localizedString text = AppGlobals::sharedAppGlobals()->getLocalizeString(48, "CLEARED");
    TextAnimationObject* cleared =
        TextAnimationObject::create(kCaptionFont, kClearedSize, engine::Color3B::white(), text.text, outlined, outline);
    if (!cleared)
        return nullptr;
    const engine::Size& size = parent->getContentSize();
    cleared->setPosition(size.width * 0.5f, size.height * 0.5f);
    // getClearedText searches only the panel's children, so flashText finds this text only when
    // the parent is the panel.
    parent->addChild(cleared, z, clearedTag_);
    return cleared;
}

void SolvedDialog::addTitle(const std::string& text)
{
    engine::Sprite* panel = getPanel();
    StrokeLabelTTF* title = StrokeLabelTTF::create(text, languageFont(), kTitleSize);
    const engine::Size& size = panel->getContentSize();
    title->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Added without a tag of its own, unlike the panel, the menu and the cleared text.
    panel->addChild(title, 1);
    styleNode(title, page_, "title");
}

// Needs the panel in place. The menu gets the tag given at initialization, which onMenu relies on
// to find and disable it.
void SolvedDialog::addButtons(int z)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    ThemeManager* theme = currentTheme();
    const ThemeChoices& choices = configuredThemeChoices();
    bool labelled = choices.labelledButtons;
    engine::Sprite* panel = getPanel();
    engine::Menu* menu = engine::Menu::create();
    const engine::Size& size = panel->getContentSize();
    menu->setPosition(size.width * 0.5f, size.height * 0.5f);
    panel->addChild(menu, z, menuTag_);
    styleNode(menu, page_, "menu");
    for (const Button& button : kButtons) {
        // With labelled buttons each has its own picture, such as btn_result_next.png; otherwise
        // all three share btn_result.png and only the captions differ.
        std::string normal = labelled ? std::string("btn_result_") + button.picture + ".png" : "btn_result.png";
        std::string selected =
            labelled ? std::string("btn_result_") + button.picture + "_selected.png" : "btn_result_selected.png";
        kTagMenuType type = theme ? theme->getMenuType(page_, button.element) : kTagMenuTypeNormal;
        localizedString caption = globals->getLocalizeString(button.textId, button.text);
        engine::MenuItem* item =
            MenuButton::itemFromNormalImage(normal, selected, caption, type, engine::Color3B::black(),
                                            choices.captionEffect, this, button.action);
        // Without a picture the button still works: a stroked caption takes its place with the
        // same action, tag and styling.
        if (!item) {
            engine::log("Solved dialog: no picture for the button %s, its caption alone stands in", button.text);
            StrokeLabelTTF* label =
                StrokeLabelTTF::create(caption.text, MenuButton::captionFontName(), MenuButton::kCaptionFontSize);
            label->setColor(engine::Color3B::black());
            label->enableStroke(choices.captionEffect, kFallbackOutline, true, false);
            item = engine::MenuItemLabel::create(label, this, button.action);
        }
        menu->addChild(item, 0, button.tag);
        styleNode(item, page_, button.element);
    }
}

engine::Sprite* SolvedDialog::getPanel() const
{
    return dynamic_cast<engine::Sprite*>(getChildByTag(kPanelTag));
}

engine::Menu* SolvedDialog::getMenu() const
{
    engine::Sprite* panel = getPanel();
    return panel ? dynamic_cast<engine::Menu*>(panel->getChildByTag(menuTag_)) : nullptr;
}

TextAnimationObject* SolvedDialog::getClearedText() const
{
    engine::Sprite* panel = getPanel();
    return panel ? dynamic_cast<TextAnimationObject*>(panel->getChildByTag(clearedTag_)) : nullptr;
}

void SolvedDialog::flashText(float delay)
{
    if (TextAnimationObject* cleared = getClearedText())
        cleared->runTextAnimation(delay);
}

// All or nothing: the nodes come back in the order of the tags, so callers may use fixed indices
// once they know the list is not empty. The first missing node is logged and empties the result,
// and a null parent counts as having no nodes.
std::vector<engine::Node*> SolvedDialog::require(const engine::Node* parent, const std::vector<int>& tags,
                                                 const char* stage) const
{
    std::vector<engine::Node*> nodes;
    for (int tag : tags) {
        engine::Node* node = parent ? parent->getChildByTag(tag) : nullptr;
        if (!node) {
            engine::log("Solved dialog: %s stops, theme %d has no node %d", stage, configuredThemeId(), tag);
            return {};
        }
        nodes.push_back(node);
    }
    return nodes;
}

// Unlike the other two handlers it does not remove the dialog, which stays up until the scene
// changes. The flag and the disabled menu keep further taps from acting meanwhile.
void SolvedDialog::onMenu(engine::Ref*)
{
    if (leaving_)
        return;
    leaving_ = true;
    if (engine::Menu* menu = getMenu())
        menu->setEnabled(false);
    dialog_parts::playSound(dialog_parts::kClickSound);
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    PlayerProfile* profile = globals->currentProfile();
    // Without a current profile the browse mode falls back to 0.
    globals->setBrowseMode(profile ? profile->getMode() : 0);
    globals->setMenuPageToShow(kPackBrowserPage);
    changeScene(SceneKind::Menus);
}

void SolvedDialog::onNext(engine::Ref*)
{
    dialog_parts::playSound(dialog_parts::kClickSound);
    // leaveGame detaches the dialog, which may release the last other reference to it. This one
    // keeps the object alive until the handler returns.
    engine::RefPtr<SolvedDialog> keep(this);
    if (Game* game = leaveGame())
        game->previousPuzzleMoveOut();
}

void SolvedDialog::onRetry(engine::Ref*)
{
    dialog_parts::playSound(dialog_parts::kClickSound);
    engine::RefPtr<SolvedDialog> keep(this);
    // Null when the dialog is already being left, so a second tap plays the click but does not
    // start the puzzle again.
    if (Game* game = leaveGame()) {
        game->startPuzzle();
        game->puzzleReady(true);
    }
}

void SolvedDialog::keyBackClicked()
{
    // The back key acts like the retry button, not like the menu button.
    onRetry(this);
}

// Sets the flag, so only the first caller gets the game. The caller must hold its own reference to
// the dialog, since it is removed from its parent here.
Game* SolvedDialog::leaveGame()
{
    if (leaving_)
        return nullptr;
    leaving_ = true;
    // Looked up before the removal, while the dialog is still attached to its parent.
    Game* game = dialog_parts::gameOf(this);
    removeFromParentAndCleanup(true);
    return game;
}
