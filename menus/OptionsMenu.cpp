/*
 * The options page: a list of rows, in one or more columns as the theme asks, with a navigation
 * bar and two decorations placed relative to the rows. initMenus builds the bar, then the rows,
 * then the decorations, since each step measures the one before. Most rows slide the page out and
 * switch to another page; Sound toggles in place and Reset asks first. The openAlerts_ counter
 * ties these together: while it is above zero, the rows and the back key do nothing.
 */
#include "menus/OptionsMenu.h"

#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "menus/MenuPages.h"
#include "menus/PageLook.h"
#include "menus/PageNavigation.h"
#include "theme/ThemeManager.h"
#include "ui/MenuButton.h"
#include "ui/MenuItemImageExtended.h"
#include "ui/PombiLabelTTF.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

using engine::Point;

namespace {

constexpr const char* kPage = "optionmenu";
constexpr const char* kClickSound = "sound/click.mp3";
// The Sound row's picture while sound is off: its speaker is crossed out.
constexpr const char* kSoundOffPicture = "table_topcell_option_off.png";
// A row leading to a page at the top or the bottom of a column of its own: picture files of the
// theme's directory, used only where the rows stand in columns.
constexpr const char* kLinkTopPicture = "table_topcell_option_link.png";
constexpr const char* kLinkBottomPicture = "table_bottomcell_option_link.png";

bool isColumnEnd(const char* picture)
{
    // string_view compares the characters, where comparing the pointers would depend on both names
    // being the same constant in memory.
    std::string_view name = picture;
    return name == kLinkTopPicture || name == kLinkBottomPicture;
}
constexpr float kDefaultFontSize = 16;

// One row of the list: its picture, its element name in the theme, its caption as text id and
// English text, and the method a tap calls.
struct RowLook {
    const char* picture;
    const char* element;
    unsigned captionId;
    const char* caption;
    void (OptionsMenu::*handler)(engine::Ref*);
};

// In row order; the Sound row's caption and picture depend on the setting.
constexpr RowLook kRows[OptionsMenu::kRowCount] = {
    {"table_topcell_option.png", "sound", 67, "Sound On", &OptionsMenu::soundButtonDidPress},
    {"table_midcell_option.png", "themes", 66, "Themes", &OptionsMenu::themesButtonDidPress},
    {"table_midcell_option.png", "help", 54, "Help", &OptionsMenu::helpButtonDidPress},
    {"table_midcell_option.png", "credit", 53, "Credits", &OptionsMenu::creditsButtonDidPress},
    {"table_midcell_option.png", "statistics", 276, "Statistics", &OptionsMenu::statisticsButtonDidPress},
    {"table_bottoncell_option.png", "reset", 63, "Reset", &OptionsMenu::resetStatsButtonDidPress},
};

localizedString soundCaption(bool on)
{
    return on ? AppGlobals::sharedAppGlobals()->getLocalizeString(67, "Sound On")
              : AppGlobals::sharedAppGlobals()->getLocalizeString(68, "Sound Off");
}

bool soundIsOn()
{
    Config* config = AppGlobals::sharedAppGlobals()->getConfig();
    // Any non-zero value counts as on; a missing configuration counts as off.
    return config && config->getSound() != 0;
}

const char* soundPicture(bool on)
{
    return on ? kRows[OptionsMenu::kSoundRow].picture : kSoundOffPicture;
}

// The row's picture where it stands: a row leading to a page that starts or ends a column takes
// the rounded top or bottom, so each column reads as a list of its own.
const char* rowPicture(OptionsMenu::Row row, const OptionsMenu::Grid& grid)
{
    // Sound and Reset keep their own pictures wherever they stand, as neither is a plain link to a
    // page.
    if (row == OptionsMenu::kSoundRow)
        return soundPicture(soundIsOn());
    if (row == OptionsMenu::kResetRow)
        return kRows[row].picture;
    // With six rows in two columns there are three per column: Help (2) ends the first and gets
    // the bottom picture, Credits (3) starts the second and gets the top one. In a single column,
    // rows 1 to 4 are neither first nor last and keep their middle picture.
    unsigned place = row % grid.rowsPerColumn;
    if (place == 0)
        return kLinkTopPicture;
    if (place + 1 == grid.rowsPerColumn)
        return kLinkBottomPicture;
    return kRows[row].picture;
}

}  // namespace

OptionsMenu* OptionsMenu::create()
{
    auto* page = new OptionsMenu();
    return engine::createAutoreleased(page, page->init());
}

bool OptionsMenu::init()
{
    if (!MenuLayer::init())
        return false;
    openAlerts_ = 0;
    // The page starts one window width to the right, outside the visible area, until it is moved
    // in.
    setPosition(engine::Director::shared()->getWinSize().width, getPositionY());
    return true;
}

void OptionsMenu::initMenus()
{
    // The bar, rows and decorations are made once; a later call goes straight to the base class,
    // so nothing is added twice.
    if (isMenusInitialised()) {
        MenuLayer::initMenus();
        return;
    }
    // The bar must exist before addRows, which subtracts its height, and the rows before
    // addDecorations, which reads their positions.
    bar_ = addNavigationBar(this, this, 56, "Options");
    addRows();
    addDecorations();
    MenuLayer::initMenus();
}

OptionsMenu::Grid OptionsMenu::Grid::fromTheme()
{
    ThemeManager* theme = currentTheme();
    float columns = theme ? theme->getPageNumber(kPage, "columns", 1) : 1;
    Grid grid;
    // The theme's number is limited to between one column and one per row, and its fraction is
    // dropped: 2.7 becomes 2.
    grid.columns = static_cast<unsigned>(std::clamp(columns, 1.0f, static_cast<float>(kRowCount)));
    // Rounds up, so that the columns have room for every row: six rows in four columns need (6 +
    // 3) / 4 = 2 rows each.
    grid.rowsPerColumn = (kRowCount + grid.columns - 1) / grid.columns;
    // Counts the columns again from the rows per column, so none is left empty. Four requested
    // columns with two rows each become (6 + 1) / 2 = 3. The centring and the sweet's place rely
    // on this number.
    grid.columns = (kRowCount + grid.rowsPerColumn - 1) / grid.rowsPerColumn;
    grid.columnGap = theme ? theme->getPageNumber(kPage, "column-gap", kColumnGap) : kColumnGap;
    grid.firstRowGap = theme ? theme->getPageNumber(kPage, "first-row-gap", kFirstRowGap) : kFirstRowGap;
    grid.candyRise = theme ? theme->getPageNumber(kPage, "candy-rise", 0) : 0;
    return grid;
}

engine::MenuItemSprite* OptionsMenu::makeRow(Row row)
{
    const RowLook& look = kRows[row];
    const char* picture = rowPicture(row, grid_);
    // The column-end pictures are separate files and are loaded as plain sprites; the other
    // pictures go through MenuItemImageExtended. The normal and selected images are two sprites
    // because a node can have just one parent.
    engine::MenuItemSprite* item = isColumnEnd(picture)
                                       ? engine::MenuItemSprite::create(engine::Sprite::create(picture),
                                                                        engine::Sprite::create(picture), this,
                                                                        look.handler)
                                       : MenuItemImageExtended::create(picture, picture, this, look.handler);
    if (!item) {
        engine::log("OptionsMenu: no row %s", look.element);
        return nullptr;
    }
    ThemeManager* theme = currentTheme();
    if (theme)
        item->setAnchorPoint(theme->getAnchorPoint(item, kPage, look.element));
    // The inner cast drops any fraction, so a theme size of 18.7 gives 18.
    auto fontSize = static_cast<float>(static_cast<int>(theme ? theme->getFontSize(kPage, "item") : kDefaultFontSize));
    localizedString caption = row == kSoundRow ? soundCaption(soundIsOn())
                                               : AppGlobals::sharedAppGlobals()->getLocalizeString(look.captionId,
                                                                                                   look.caption);
    // The caption is a child of the row under kCaptionTag, which is how soundButtonDidPress finds
    // it again. If the label cannot be made, the row is still used without a caption.
    if (PombiLabelTTF* label = PombiLabelTTF::create(caption.text, MenuButton::captionFontName(), fontSize)) {
        if (theme) {
            label->setColor(theme->getColor(nullptr, kPage, "item"));
            label->setPosition(theme->getLabelPosition(item, kPage, look.element));
        }
        item->addChild(label, 0, kCaptionTag);
    }
    return item;
}

void OptionsMenu::addRows()
{
    // The grid must be read before any row is made, because rowPicture picks the picture from the
    // rows per column.
    grid_ = Grid::fromTheme();
    for (unsigned row = 0; row < kRowCount; ++row)
        rows_[row] = makeRow(static_cast<Row>(row));
    menu_ = engine::Menu::create({rows_[kSoundRow].get(), rows_[kThemesRow].get(), rows_[kHelpRow].get(),
                                  rows_[kCreditsRow].get(), rows_[kStatisticsRow].get(), rows_[kResetRow].get()});
    engine::Size win = engine::Director::shared()->getWinSize();
    // With the menu at the window's centre, the row positions below are offsets from that centre.
    menu_->setPosition(win.width / 2, win.height / 2);
    float barHeight = bar_ ? bar_->getContentSize().height : 0;
    // The first row's y in every column. With a window 768 high, a bar of 100 and a gap of 20 it
    // is 384 - 100 - 20 = 264 above the centre.
    float top = win.height / 2 - barHeight - grid_.firstRowGap;
    float rowWidth = 0;
    for (const auto& row : rows_)
        if (row)
            rowWidth = std::max(rowWidth, row->getContentSize().width);
    // The widest row sets the distance between columns, so rows of different widths do not overlap
    // their neighbours.
    float pitch = rowWidth + grid_.columnGap;
    // Centres the columns around the menu's middle. With a row width of 400 and a gap of 40 the
    // pitch is 440: two columns stand at -220 and 220, three at -440, 0 and 440.
    float x = -pitch * static_cast<float>(grid_.columns - 1) / 2;
    float y = top;
    for (unsigned index = 0; index < kRowCount; ++index) {
        // A new column starts by row index, even where a row is missing. A missing row takes no
        // height, so those below it in the column move up.
        if (index > 0 && index % grid_.rowsPerColumn == 0) {
            x += pitch;
            y = top;
        }
        if (engine::MenuItemSprite* row = rows_[index].get()) {
            row->setPosition(x, y);
            y -= row->getContentSize().height;
        }
    }
    for (unsigned row = 0; row < kRowCount; ++row)
        if (rows_[row])
            rows_[row]->setTag(static_cast<int>(row));
    addChild(menu_.get(), 0, kRowMenuTag);
}

void OptionsMenu::addDecorations()
{
    // Row positions are relative to the menu, but the decorations are children of the page, so the
    // menu's position has to be added.
    Point origin = menu_->getPosition();
    // The mascot below the bottom-left corner of the list, the sweet on its top-right corner.
    if (engine::MenuItemSprite* bottomLeft = rows_[std::min<unsigned>(grid_.rowsPerColumn, kRowCount) - 1].get()) {
        // The last row of the first column, index 2 when three rows stand in each. For a row of
        // 400 by 80 the mascot goes 240 to the left of its position and 80 below.
        const engine::Size& size = bottomLeft->getContentSize();
        mascot_ = addDecoration("pombi_option.png",
                                bottomLeft->getPosition() + origin + Point(-0.6f * size.width, -size.height));
    }
    if (engine::MenuItemSprite* topRight = rows_[(grid_.columns - 1) * grid_.rowsPerColumn].get()) {
        // The first row of the last column, index 3 for two columns of three. For a row of 400 by
        // 90 the sweet goes 80 to the right and 60 below its position, raised by the theme's
        // candyRise.
        const engine::Size& size = topRight->getContentSize();
        candy_ = addDecoration("candy_option.png", topRight->getPosition() + origin +
                                                       Point(size.width / 5, grid_.candyRise - size.height / 1.5f));
    }
}

engine::Sprite* OptionsMenu::addDecoration(const char* picture, Point at)
{
    engine::Sprite* sprite = MenuItemImageExtended::getSprite(picture);
    if (!sprite)
        return nullptr;
    // Fractions are cut off so that the picture stands on whole points. A picture that cannot be
    // made is left out, and the page works without it.
    sprite->setPosition(std::trunc(at.x), std::trunc(at.y));
    addChild(sprite);
    return sprite;
}

void OptionsMenu::soundButtonDidPress(engine::Ref* sender)
{
    if (openAlerts_ > 0)
        return;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    Config* config = globals->getConfig();
    if (!config)
        return;
    unsigned old = config->getSound();
    // Swaps 0 and 1. A stored value above 1 counts as on and becomes 0; subtracting it from 1
    // would wrap around, as the type is unsigned.
    unsigned sound = old <= 1 ? 1 - old : 0;
    config->setSound(sound);
    // The new value is written out before the row is touched, so the setting holds even if the
    // sender is not a row or has no caption.
    config->updateDatabase();
    globals->playSound(kClickSound);
    auto* row = dynamic_cast<engine::MenuItemSprite*>(sender);
    if (!row)
        return;
    if (auto* caption = dynamic_cast<engine::LabelTTF*>(row->getChildByTag(kCaptionTag)))
        caption->setString(soundCaption(sound != 0).text);
    showSoundPicture(row, sound != 0);
}

void OptionsMenu::showSoundPicture(engine::MenuItemSprite* row, bool on)
{
    // The frame is looked up before either image changes, so the normal and the selected image
    // keep showing the same picture. The caption has already been updated by then, whatever the
    // outcome here.
    const char* picture = soundPicture(on);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    if (!frames.hasSpriteFrame(picture)) {
        engine::log("OptionsMenu: no frame %s, the Sound row keeps its picture", picture);
        return;
    }
    // The images change their frame in place, so the caption stays drawn above them.
    for (engine::Node* image : {row->getNormalImage(), row->getSelectedImage()})
        if (auto* sprite = dynamic_cast<engine::Sprite*>(image))
            sprite->setDisplayFrame(frames.spriteFrameByName(picture));
}

// Common exit for the rows that open another page. The step that switches the page is handed to
// the slide to the left, which calls it.
void OptionsMenu::leaveTowards(void (OptionsMenu::*step)())
{
    if (openAlerts_ > 0)
        return;
    AppGlobals::sharedAppGlobals()->playSound(kClickSound);
    moveOutToLeftAndCall(step);
}

void OptionsMenu::themesButtonDidPress(engine::Ref*)
{
    leaveTowards(&OptionsMenu::switchToThemesMenu);
}

void OptionsMenu::helpButtonDidPress(engine::Ref*)
{
    leaveTowards(&OptionsMenu::switchToHelpMenu);
}

void OptionsMenu::creditsButtonDidPress(engine::Ref*)
{
    leaveTowards(&OptionsMenu::switchToCreditsMenu);
}

void OptionsMenu::statisticsButtonDidPress(engine::Ref*)
{
    leaveTowards(&OptionsMenu::switchToStatisticsMenu);
}

void OptionsMenu::resetStatsButtonDidPress(engine::Ref*)
{
    if (openAlerts_ > 0)
        return;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    globals->playSound(kClickSound);
    // Counted before the question is shown, so a second tap, another row or the back key is
    // ignored until clickedButtonAtIndex counts it down again.
    openAlerts_ += 1;
    // The order of the button texts must agree with the kReset button constants that
    // clickedButtonAtIndex compares the answer with.
    globals->alertView(
        this, kResetAlertTag, globals->getLocalizeString(63, "Reset Statistics").text,
        globals->getLocalizeString(9, "Do you really want to reset your statistics?\nAll your records will be removed.")
            .text,
        globals->getLocalizeString(17, "Yes").text, globals->getLocalizeString(5, "No").text,
        globals->getLocalizeString(277, "See Statistics").text);
}

void OptionsMenu::clickedButtonAtIndex(int tag, int buttonIndex)
{
    if (tag == kResetAlertTag && buttonIndex == kResetSeeStatisticsButton) {
        // The count has to drop before leaveTowards, which does nothing while an alert is open.
        // From 1 it goes to 0, and it cannot fall below 0.
        openAlerts_ = openAlerts_ > 1 ? openAlerts_ - 1 : 0;
        leaveTowards(&OptionsMenu::switchToStatisticsMenu);
        return;
    }
    if (tag == kResetAlertTag && buttonIndex == kResetYesButton) {
        AppGlobals* globals = AppGlobals::sharedAppGlobals();
        globals->resetStatistics();
        // The confirmation has no delegate, so no answer comes back to this page and it is not
        // counted in openAlerts_.
        globals->alertView(nullptr, 0, globals->getLocalizeString(63, "Reset Statistics").text,
                           globals->getLocalizeString(10, "Your statistics have been reset.").text,
                           globals->getLocalizeString(6, "OK").text);
    }
    // Reached for Yes, for No and for any other tag: the question is closed and the rows react
    // again.
    openAlerts_ = openAlerts_ > 1 ? openAlerts_ - 1 : 0;
}

void OptionsMenu::continueFrom(const MenuLayer& replaced, bool inPlace)
{
    MenuLayer::continueFrom(replaced, inPlace);
    auto* before = dynamic_cast<const OptionsMenu*>(&replaced);
    // With no question open there is nothing to carry over, and the count stays at 0.
    if (!before || before->openAlerts_ <= 0)
        return;
    // Count and alerts must move together. Without the count, the rows would react under the open
    // question; without the alerts, the answer would not reach this page and the count would never
    // drop.
    openAlerts_ = before->openAlerts_;
    takeOverAlertsOf(*before);
}

void OptionsMenu::switchToThemesMenu()
{
    // Records this page as the one to open, so a menu scene that starts from AppGlobals comes back
    // to the options.
    AppGlobals::sharedAppGlobals()->setMenuPageToShow(kOptionsMenuPage);
    switchPage(this, kThemesMenuPage);
}

void OptionsMenu::switchToHelpMenu()
{
    switchPage(this, kInstructionsMenuPage);
}

void OptionsMenu::switchToCreditsMenu()
{
    switchPage(this, kCreditsMenuPage);
}

void OptionsMenu::switchToStatisticsMenu()
{
    switchPage(this, kStatisticsMenuPage);
}

void OptionsMenu::switchToMainMenu()
{
    switchPage(this, kMainMenuPage);
}

void OptionsMenu::keyBackClicked()
{
    if (openAlerts_ > 0)
        return;
    // Going back slides the page out to the right, opposite to the rows' way forward, and plays no
    // click here.
    moveOutToRightAndCall(&OptionsMenu::switchToMainMenu);
}

void OptionsMenu::backButtonPressed(NavigationBar*)
{
    // The bar's back button takes the same path as the back key, including the check for an open
    // question.
    keyBackClicked();
}
