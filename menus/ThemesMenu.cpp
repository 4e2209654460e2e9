/*
 * Lets the player pick a theme from a table of cards and applies it on touch. initMenus builds the
 * panel, the table and the Play button; the table then asks this page for its cells, which
 * convertID maps from row to theme id. onEnter notes the configured theme, a touch changes the
 * configuration and the theme manager, and leaveFor compares the two ids on the way out to decide
 * between switching pages in this scene and replacing the whole scene.
 */
#include "menus/ThemesMenu.h"

#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "host/HostBridge.h"
#include "menus/MenuPages.h"
#include "menus/MenuScene.h"
#include "menus/PageLook.h"
#include "menus/PageNavigation.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"
#include "ui/MenuButton.h"
#include "ui/MenuItemImageExtended.h"

#include <algorithm>
#include <string>

using engine::Color3B;
using engine::Point;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;

namespace {

constexpr const char* kPage = "themes-menu";
constexpr const char* kClickSound = "sound/click.mp3";
constexpr const char* kSizingPicture = "theme_lm.png";
constexpr const char* kPanelPicture = "themeDialog.png";
// The panel whose well holds the cards side by side, a picture file of the theme's directory.
constexpr const char* kWidePanelPicture = "themeDialog_land.png";

// What one card shows. Each id is looked up in the localized strings together with the English
// text beside it; the two colours go to the main label and its shadow.
struct ThemeCellLook {
    const char* picture;
    unsigned titleId;
    const char* title;
    unsigned subtitleId;
    const char* subtitle;
    Color3B titleColor;
    Color3B shadowColor;
};

// By theme id.
constexpr ThemeCellLook kThemes[] = {
    {"theme_pb.png", 103, "Pombi", 104, "Candy Pop", {255, 255, 255}, {238, 73, 168}},
    {"theme_lm.png", 107, "Lumetta", 108, "Sweet Bakery", {104, 60, 34}, {253, 241, 241}},
    {"theme_rs.png", 109, "Rosabel", 110, "Rose Palace", {255, 255, 255}, {163, 21, 45}},
};

struct LabelLook {
    float fontSize;
    Point offset;
};

// Adds the node to the parent and styles it with the element: the theme measures it in place.
template <class T>
T* addStyled(engine::Node* parent, T* node, const char* element, int zOrder = 0, int tag = engine::Node::kInvalidTag)
{
    if (!node)
        return nullptr;
    parent->addChild(node, zOrder, tag);
    styleNode(node, kPage, element);
    return node;
}

// A label and its shadow in the theme's colours, moved by the offset and fitted in Japanese.
void addCellText(TableViewCell* cell, const std::string& text, const std::string& font, const LabelLook& look,
                 bool japanese, const char* shadowElement, const char* element, const ThemeCellLook& colours)
{
    // Shadow and label share z order 0, so the shadow is added first to lie beneath the label.
    auto* shadow = addStyled(cell, engine::LabelTTF::create(text, font, look.fontSize), shadowElement, 0,
                             ThemesMenu::kCellLabelTag);
    auto* label =
        addStyled(cell, engine::LabelTTF::create(text, font, look.fontSize), element, 0, ThemesMenu::kCellLabelTag);
    if (!shadow || !label)
        return;
    // The offset is added to the position the theme has just given, so this has to follow the
    // styling in addStyled. Fitting changes both font sizes together to keep the shadow matched to
    // its label.
    if (japanese) {
        shadow->setPosition(shadow->getPosition() + look.offset);
        label->setPosition(label->getPosition() + look.offset);
        ThemesMenu::fitLabelWidth(label, shadow);
    }
    shadow->setColor(colours.shadowColor);
    label->setColor(colours.titleColor);
}

}  // namespace

ThemesMenu* ThemesMenu::create()
{
    auto* page = new ThemesMenu();
    return engine::createAutoreleased(page, page->init());
}

bool ThemesMenu::init()
{
    if (!MenuLayer::init())
        return false;
    setPosition(engine::Director::shared()->getWinSize().width, getPositionY());
    return true;
}

// Maps 0, 1, 2 to 2, 0, 1, so each theme appears once. The result indexes kThemes, titles_ and
// subtitles_, and is the id stored in the configuration.
unsigned ThemesMenu::convertID(unsigned idx)
{
    return idx == 0 ? 2 : idx - 1;
}

void ThemesMenu::initMenus()
{
    if (isMenusInitialised()) {
        MenuLayer::initMenus();
        return;
    }
    bar_ = addNavigationBar(this, this, 65, "Select Theme");
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    // Filled in the order of kThemes, which makes the theme id the index into both vectors. The
    // early return above keeps a second call from appending the texts again.
    for (const ThemeCellLook& theme : kThemes) {
        titles_.push_back(globals->getLocalizeString(theme.titleId, theme.title));
        subtitles_.push_back(globals->getLocalizeString(theme.subtitleId, theme.subtitle));
    }
    ThemeManager* theme = currentTheme();
    // Takes at least 3 columns: a theme asking for 2 still gets the vertical list.
    sideBySide_ = theme && theme->getPageNumber(kPage, "columns", 1) >= kCellCount;
    dialog_ = sideBySide_ ? engine::Sprite::create(kWidePanelPicture) : MenuItemImageExtended::getSprite(kPanelPicture);
    if (dialog_) {
        addChild(dialog_.get(), 0);
        styleNode(dialog_.get(), kPage, "bg");
        // Measured after styling, because the style may change the scale. The table becomes a
        // child of the panel, so it shrinks along with it.
        fitPanelToWindow();
        addTable();
    }
    if (globals->isTallScreen())
        addPlayButton();
    MenuLayer::initMenus();
}

// Scales the panel down but never up. A panel 400 wide in a window of 320 has 320 - 2 x 8 = 304 of
// room, so its scale is multiplied by 0.76. A width of zero returns early, which also avoids
// dividing by it.
void ThemesMenu::fitPanelToWindow()
{
    float width = dialog_->getContentSize().width * dialog_->getScaleX();
    float room = engine::Director::shared()->getWinSize().width - 2 * kWindowMargin;
    if (width <= room || width <= 0)
        return;
    dialog_->setScale(dialog_->getScale() * room / width);
}

void ThemesMenu::addTable()
{
    // One picture sizes all the cards. If it measures 200 x 80, a cell is 200 x 85 and the upright
    // table 200 x 255; side by side a cell is 208 x 85 and the table 624 x 85. Without the picture
    // only the gaps remain.
    Size cell;
    if (engine::Sprite* sizing = MenuItemImageExtended::getSprite(kSizingPicture))
        cell = sizing->getContentSize();
    cell.height += kCellGap;
    if (sideBySide_)
        cell.width += kSideBySideGap;
    // Stored before the table is created, as the table gets its cell sizes from
    // tableCellSizeForIndex, which reads this array.
    cellSizes_.fill(cell);
    Size size = sideBySide_ ? Size(cell.width * kCellCount, cell.height) : Size(cell.width, cell.height * kCellCount);
    table_ = TableView::create(this, size);
    if (!table_)
        return;
    table_->setDelegate(this);
    table_->setDirection(sideBySide_ ? engine::ScrollViewDirection::Horizontal : engine::ScrollViewDirection::Vertical);
    table_->setVerticalFillOrder(engine::TableViewFillOrder::TopDown);
    table_->setClippingToBounds(true);
    table_->setBounceable(false);
    dialog_->addChild(table_.get(), 1);
    if (ThemeManager* theme = currentTheme())
        table_->setPosition(theme->getPosition(table_.get(), kPage, "table"));
    table_->reloadData();
}

void ThemesMenu::addPlayButton()
{
    ThemeManager* theme = currentTheme();
    kTagMenuType type = theme ? theme->getMenuType(kPage, "play") : kTagMenuTypeNormal;
    MenuButton* play = MenuButton::itemFromNormalImage(
        "btn_theme_small.png", "btn_theme_small_selected.png",
        AppGlobals::sharedAppGlobals()->getLocalizeString(57, "Play"), type, this, &ThemesMenu::playButtonDidPress);
    if (!play) {
        engine::log("ThemesMenu: no Play button");
        return;
    }
    // The button joins its menu before it is styled, in keeping with addStyled: the theme measures
    // a node in place.
    playMenu_ = engine::Menu::create({play});
    styleNode(play, kPage, "play");
    addChild(playMenu_.get(), 1);
    styleNode(playMenu_.get(), kPage, "menu");
}

void ThemesMenu::onEnter()
{
    MenuLayer::onEnter();
    // The baseline for leaveFor, taken anew at each entry, so only changes made during this visit
    // count.
    themeOnEnter_ = configuredThemeId();
    if (table_)
        table_->reloadData();
}

unsigned ThemesMenu::numberOfCellsInTableView(TableView*)
{
    return kCellCount;
}

Size ThemesMenu::tableCellSizeForIndex(TableView*, unsigned idx)
{
    return idx < kCellCount ? cellSizes_[idx] : Size();
}

TableViewCell* ThemesMenu::tableCellAtIndex(TableView* table, unsigned idx)
{
    // A reused cell still carries the children of its former row. They are removed first, or the
    // new pictures and labels would pile up on the old ones.
    TableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildren();
    else
        cell = TableViewCell::create();
    if (!cell)
        return nullptr;
    cell->setContentSize(tableCellSizeForIndex(table, idx));
    unsigned theme = convertID(idx);
    // An index past the last card, such as 4, which converts to 3, gets an empty cell instead of a
    // read beyond the table.
    if (theme >= std::size(kThemes))
        return cell;
    const ThemeCellLook& look = kThemes[theme];
    addStyled(cell, MenuItemImageExtended::getSprite(look.picture), "cell-bg");
    addStyled(cell, MenuItemImageExtended::getSprite("icon_theme_0" + std::to_string(theme) + ".png"), "cell-icon");

    bool japanese = AppGlobals::sharedAppGlobals()->getCurrentLanguage() == kLanguageJapanese;
    LabelLook title = japanese ? LabelLook{21, {0, 6}} : LabelLook{15, {}};
    LabelLook subtitle = japanese ? LabelLook{14, {0, -10}} : LabelLook{12, {}};
    std::string font = MenuButton::captionFontName();
    addCellText(cell, titles_[theme].text, font, title, japanese, "cell-title-shadow", "cell-title", look);
    addCellText(cell, subtitles_[theme].text, font, subtitle, japanese, "cell-subtitle-shadow", "cell-subtitle", look);

    // Every card gets a frame, hidden unless its theme is the configured one, so that a touch can
    // move the selection by visibility alone, without rebuilding cells. With no configuration all
    // frames stay hidden.
    if (engine::Sprite* frame = addStyled(cell, MenuItemImageExtended::getSprite("theme_cell_selected.png"),
                                          "cell-select", 0, kCellSelectTag)) {
        bool configured = AppGlobals::sharedAppGlobals()->getConfig() != nullptr;
        frame->setVisible(configured && configuredThemeId() == static_cast<int>(theme));
        frame->setScaleY(kCellSelectScaleY);
    }
    if (ThemeManager* manager = currentTheme())
        cell->setScale(manager->getScale(nullptr, kPage, "cell"));
    return cell;
}

void ThemesMenu::fitLabelWidth(engine::LabelTTF* label, engine::LabelTTF* shadow)
{
    float width = label->getContentSize().width;
    auto bytes = static_cast<int>(label->getString().size());
    if (width <= kFittedWidth || bytes == 0)
        return;
    // For a label 200 wide with 15 bytes of text the excess is 40; 40 / 15 gives 2 in whole
    // numbers, plus 15 x 0.12 = 1.8, so a font of 21 becomes 17.2. Bytes are counted, not
    // characters: a kana takes three in UTF-8. The empty text has returned above, which keeps the
    // division valid.
    int excess = static_cast<int>(width - kFittedWidth);
    float shrink = static_cast<float>(excess / bytes) + static_cast<float>(bytes) * 0.12f;
    for (engine::LabelTTF* fitted : {label, shadow})
        if (fitted)
            fitted->setFontSize(std::max(fitted->getFontSize() - shrink, 1.0f));
}

void ThemesMenu::tableCellTouched(TableView* table, TableViewCell* cell)
{
    AppGlobals::sharedAppGlobals()->playSound(kClickSound);
    // All frames are cleared first because the former selection is not remembered. The table may
    // have no cell for an index, hence the null check.
    for (unsigned idx = 0; idx < kCellCount; ++idx)
        if (TableViewCell* shown = table->cellAtIndex(idx))
            if (engine::Node* frame = shown->getChildByTag(kCellSelectTag))
                frame->setVisible(false);
    setThemeselectAndSetTheme(cell, cell->getIdx());
}

void ThemesMenu::setThemeselectAndSetTheme(TableViewCell* cell, unsigned idx)
{
    if (engine::Node* frame = cell ? cell->getChildByTag(kCellSelectTag) : nullptr)
        frame->setVisible(true);
    engine::log("idx #%d", static_cast<int>(idx));
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    Config* config = globals->getConfig();
    if (!config)
        return;
    auto theme = static_cast<int>(convertID(idx));
    int current = configuredThemeId();
    engine::log("converted idx #%d and currentTheme is %d", theme, current);
    // The frame is already visible by now, so touching the current theme's card restores the frame
    // that tableCellTouched hid, and skips the save and the theme update.
    if (theme == current)
        return;
    config->setTheme(static_cast<unsigned>(theme), false);
    engine::log("set Theme #%d", theme);
    config->updateDatabase();
    if (ThemeManager* manager = currentTheme())
        manager->updateTheme(theme);
}

void ThemesMenu::playButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound(kClickSound);
    moveOutToLeftAndCall(&ThemesMenu::switchToPlayMenu);
}

void ThemesMenu::switchToPlayMenu()
{
    leaveFor(kThemePlayMenuPage);
}

void ThemesMenu::switchToPreviousMenu()
{
    // The same page serves two callers; the page number kept in AppGlobals tells which one to
    // return to.
    bool fromOptions = AppGlobals::sharedAppGlobals()->getMenuPageToShow() == kOptionsMenuPage;
    leaveFor(fromOptions ? kOptionsMenuPage : kMainMenuPage);
}

// Compares ids, not touches: entering with theme 0, picking 2 and then 0 again counts as unchanged
// and stays in this scene. Entering with 0 and leaving with 2 builds a new scene, since nodes
// already made keep their old pictures.
void ThemesMenu::leaveFor(unsigned page)
{
    Config* config = AppGlobals::sharedAppGlobals()->getConfig();
    if (!config || configuredThemeId() == themeOnEnter_) {
        switchPage(this, page);
        return;
    }
    // The cast gives null when the running scene is not a MenuScene, and that null is passed on to
    // createOnPage.
    auto* shown = dynamic_cast<MenuScene*>(engine::Director::shared()->getRunningScene());
    MenuScene* menus = MenuScene::createOnPage(page, shown);
    // If the new scene cannot be made, the player still reaches the page, within the present scene
    // and its existing nodes.
    if (!menus) {
        engine::log("Menu scene on page %u cannot be made", page);
        switchPage(this, page);
        return;
    }
    engine::log("Menu scene on page %u with theme %d", page, configuredThemeId());
    engine::Director::shared()->replaceScene(menus);
}

void ThemesMenu::keyBackClicked()
{
    moveOutToRightAndCall(&ThemesMenu::switchToPreviousMenu);
}

void ThemesMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}
