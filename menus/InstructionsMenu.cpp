/*
 * Builds a scrolling help page from a fixed table of sections. initMenus fits the panel into the
 * room under the bar, sets the height of the scrolled content and only then calls
 * initInstructionElement, which stacks the sections downward from that height through addSection.
 * The tag of a section's title, 2 * index + 1, is how sectionOnTop and showSection find it again
 * to turn a scroll offset into a section and back. continueFrom takes the section from a replaced
 * page, and initMenus scrolls to it once the titles exist.
 */
#include "menus/InstructionsMenu.h"

#include "app/AppGlobals.h"
#include "engine/director/Director.h"
#include "menus/MenuPages.h"
#include "menus/PageNavigation.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"
#include "ui/MenuButton.h"
#include "ui/MenuItemImageExtended.h"
#include "ui/StrokeLabelTTF.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Point;
using engine::Size;

struct InstructionsMenu::Section {
    unsigned titleId;
    const char* title;
    unsigned paragraphId;
    const char* paragraph;
    // The height reserved for the paragraph, whatever the length of the translated text. The
    // layout counts with this number and not with the label's own size, so a longer text needs a
    // larger value here.
    float boxHeight;
    const char* picture;  // null: none
};

namespace {

// The order here is the order on the page and also sets the tags: index 0 has tags 1 and 2, index
// 5 has 11 and 12. The last two entries have no picture, which lets them share a line when the
// columns are side by side.
constexpr InstructionsMenu::Section kSections[InstructionsMenu::kSectionCount] = {
    {82, "Goal", 87,
     "The goal of the game is to get the red block out of the board. You have to slide the other blocks back and "
     "forth to clear the path and let the red block move out of the board.",
     70, "help01.png"},
    {83, "Control", 88,
     "Touch and slide the blocks with your finger. You can only move the block if it has free space on the board "
     "to move to.",
     60, "help02.png"},
    {84, "Red Block", 89,
     "To clear the puzzle, you have to move the red block out of the board. The red block can only move "
     "horizontal.",
     60, "help03.png"},
    {85, "Vertical Blocks", 90, "The vertical blocks can move in the vertical direction only.", 40, "help04.png"},
    {86, "Horizontal Blocks", 91, "The horizontal blocks can move in the horizontal direction only.", 40, nullptr},
    {410, "Keys", 411,
     "Tab or an arrow key selects a block, the arrow keys slide it and Return or Space ends the move.\n"
     "U or Ctrl+Z undo, R restarts, H gives a hint, P pauses, N and Shift+N (or Page Down and Page Up) go to the "
     "next and previous puzzle. Escape or Backspace goes back.\n"
     "On the other screens the arrow keys and Tab move the focus, Return presses, and the wheel or Page Up and "
     "Page Down scroll.\n"
     "A gamepad plays with its D-pad or left stick, A for Return, B to go back and Start to pause.",
     170, nullptr},
};

constexpr const char* kPanelPicture = "dialog_help.png";
// The panel of the pictures beside the texts, a picture file of the theme's directory.
constexpr const char* kWidePanelPicture = "dialog_help_land.png";
constexpr const char* kParagraphFont = "DroidSans-Bold.ttf";
// The theme gives the titles' colour under this page; Pombi's pink until it does.
constexpr const char* kThemePage = "instructionmenu";
constexpr float kTitleFontSize = 16;
constexpr float kTitleStrokeSize = 2;
constexpr engine::Color3B kTitleColor = {237, 69, 167};
constexpr engine::Color3B kTitleStrokeColor = {255, 255, 255};
constexpr float kParagraphFontSize = 10;
// Dark enough to read on the pale panel of every theme.
constexpr engine::Color3B kParagraphColor = {88, 48, 64};
// The sizes the page lays out by when the dialog picture is missing.
constexpr Size kDefaultDialogSize = {296, 380};
constexpr Size kDefaultWideDialogSize = {552, 380};

}  // namespace

InstructionsMenu* InstructionsMenu::create()
{
    auto* page = new InstructionsMenu();
    return engine::createAutoreleased(page, page->init());
}

bool InstructionsMenu::init()
{
    if (!MenuLayer::init())
        return false;
    // Starts one window width to the right, keeping the height the base class gave it.
    setPosition(engine::Director::shared()->getWinSize().width, getPositionY());
    return true;
}

void InstructionsMenu::initMenus()
{
    // A second call must not build the bar, the panel and the sections again; it only passes on to
    // the base class.
    if (isMenusInitialised()) {
        MenuLayer::initMenus();
        return;
    }
    bar_ = addNavigationBar(this, this, 55, "Instructions", 1);
    ThemeManager* theme = currentTheme();
    // Decided once here, before anything is measured, because the panel picture, the default size,
    // the content height and the placing of the pictures all depend on it. Without a theme the
    // page has one column.
    sideBySide_ = theme && theme->getPageNumber(kThemePage, "columns", 1) >= 2;
    Size win = engine::Director::shared()->getWinSize();
    float barHeight = bar_ ? bar_->getContentSize().height : 0;
    float gap = win.height < kLowWindowHeight ? kLowWindowGap : kWindowGap;
    if (theme)
        gap = theme->getPageNumber(kThemePage, "gap", gap);
    dialog_ = sideBySide_ ? engine::Sprite::create(kWidePanelPicture) : MenuItemImageExtended::getSprite(kPanelPicture);
    Size dialog = dialog_ ? dialog_->getContentSize() : (sideBySide_ ? kDefaultWideDialogSize : kDefaultDialogSize);
    // A window too low for the panel below the bar and its gap takes the gap first, then shows
    // the panel smaller; so does a window too narrow for it.
    float room = win.height - barHeight - kBottomMargin;
    // With a window 440 high, a bar of 44 and a panel of 380, the room is 394, so a wanted gap of
    // 30 shrinks to 14 and the scale stays 1. At a height of 400 the room is 354: the gap becomes
    // 0 and the scale 354 / 380, about 0.93.
    gap = std::clamp(room - dialog.height, 0.0f, gap);
    float scale = dialog.height > 0 ? std::min(1.0f, room / dialog.height) : 1.0f;
    if (dialog.width > 0)
        scale = std::min(scale, win.width / dialog.width);
    // The panel's top edge lies on a whole point, and its centre is half the scaled height below
    // that. The scroll view is placed from the same centre, so the two stay together at any scale.
    Point centre(win.width / 2, std::trunc(win.height - barHeight - gap) - dialog.height * scale / 2);
    if (dialog_) {
        dialog_->setAnchorPoint({0.5f, 0.5f});
        dialog_->setPosition(centre);
        dialog_->setScale(scale);
        addChild(dialog_.get());
    }
    // Measured before scaling, since the view gets the panel's scale itself. The default wide
    // panel leaves 552 - 40 = 512 points, enough for the margin, two columns and their gap: 8 +
    // 240 + 16 + 240 = 504.
    Size view(dialog.width - 2 * kInset, dialog.height - 2 * kInset);
    scrollView_ = engine::ScrollView::create(view);
    if (scrollView_) {
        scrollView_->setScale(scale);
        scrollView_->setAnchorPoint({0, 0});
        scrollView_->setPosition(centre - Point(dialog.width / 2 - kInset, dialog.height / 2 - kInset) * scale);
        scrollView_->setDirection(engine::ScrollViewDirection::Vertical);
        scrollView_->setDelegate(this);
        addChild(scrollView_.get());
        // Side by side, the content is at least as high as the view, so the offset below is never
        // above zero. In one column the height is fixed, and longer sections need a larger
        // kContentHeight.
        float height = sideBySide_ ? std::max(view.height, sideBySideHeight()) : kContentHeight;
        scrollView_->setContentSize(Size(view.width, height));
        // An offset of zero would show the bottom of the content. With 1350 points of content in a
        // view of 340, -1010 brings its top into view.
        scrollView_->setContentOffset(Point(0, -(height - view.height)), false);
        // Needs the content size set above, as the first title's line is measured down from it.
        // showSection follows because it looks up the titles added here.
        initInstructionElement();
        showSection(sectionOnTop_);
    }
    MenuLayer::initMenus();
}

void InstructionsMenu::initInstructionElement()
{
    const Size& content = scrollView_->getContentSize();
    float y = std::trunc(content.height - kTopMargin);
    int tag = 1;
    // The tag grows by two for a section, also for the second one of a pair, so that it stays 2 *
    // index + 1 in both layouts.
    for (unsigned index = 0; index < std::size(kSections); ++index, tag += 2) {
        float bottom = addSection(kSections[index], tag, kMargin, y);
        // Side by side, a section without a picture shares its line with the next one without.
        if (sideBySide_ && pairsWithNext(index)) {
            ++index;
            tag += 2;
            bottom = std::min(bottom, addSection(kSections[index], tag, kMargin + kParagraphWidth + kColumnGap, y));
        }
        // The next title stands on this line and rises from it.
        y = std::trunc(bottom) - kPictureGap;
    }
}

// Tests the range first, so the last section never reads past the table. The layout and
// sideBySideHeight must both ask this, or the height would not fit the lines that are placed.
bool InstructionsMenu::pairsWithNext(unsigned index)
{
    return index + 1 < std::size(kSections) && !kSections[index].picture && !kSections[index + 1].picture;
}

// `y` is the title's line. A label that cannot be made is left out, but its space is still
// counted, so the sections below do not move up.
float InstructionsMenu::addSection(const Section& section, int tag, float x, float y)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    std::string title = globals->getLocalizeString(section.titleId, section.title).text;
    if (StrokeLabelTTF* label = StrokeLabelTTF::create(title, MenuButton::captionFontName(), kTitleFontSize,
                                                       kTitleStrokeColor, kTitleStrokeSize)) {
        label->setColor(kTitleColor);
        if (ThemeManager* theme = currentTheme())
            label->setColor(theme->getColor(label, kThemePage, "title"));
        // Anchored at its bottom left, the title rises from the line, while the paragraph is
        // anchored at its top left and hangs down.
        label->setAnchorPoint({0, 0});
        label->setPosition(x, y);
        scrollView_->addChild(label, 0, tag);
    }
    float textTop = y - kTitleHeight;
    std::string paragraph = globals->getLocalizeString(section.paragraphId, section.paragraph).text;
    if (engine::LabelTTF* label =
            engine::LabelTTF::create(paragraph, kParagraphFont, kParagraphFontSize,
                                     Size(kParagraphWidth, section.boxHeight), engine::TextAlignment::Left)) {
        label->setColor(kParagraphColor);
        label->setAnchorPoint({0, 1});
        label->setPosition(x, textTop);
        label->enableShadow(Size(1, -1), 0.25f, 0.25f);
        scrollView_->addChild(label, 0, tag + 1);
    }
    float bottom = textTop - section.boxHeight;
    engine::Sprite* picture = section.picture ? MenuItemImageExtended::getSprite(section.picture) : nullptr;
    if (!picture)
        return bottom;
    picture->setAnchorPoint({0.5f, 1});
    if (sideBySide_) {
        // Beside the text, its top level with the title's.
        float top = y + kTitleHeight;
        picture->setPosition(x + kParagraphWidth + kColumnGap + kParagraphWidth / 2, top);
        scrollView_->addChild(picture);
        // The text or the picture may reach lower; the smaller y wins, so the next title clears
        // both.
        return std::min(bottom, top - picture->getContentSize().height);
    }
    picture->setPosition(scrollView_->getContentSize().width / 2, bottom);
    scrollView_->addChild(picture);
    return bottom - picture->getContentSize().height;
}

float InstructionsMenu::sideBySideHeight()
{
    // From the first title's line down, each section reaches below its line by its text or by its
    // picture, which starts a title's height above the line.
    float height = kTopMargin - kPictureGap + kMargin;
    // The starting height takes off one kPictureGap because the loop adds one after the last line
    // as well. The final pair counts once, by its higher box: 16 + 170 = 186, plus the gap of 48,
    // makes 234. Stepping `index` inside the loop skips the partner already counted.
    for (unsigned index = 0; index < std::size(kSections); ++index) {
        const Section& section = kSections[index];
        float below = kTitleHeight + section.boxHeight;
        if (engine::Sprite* picture = section.picture ? MenuItemImageExtended::getSprite(section.picture) : nullptr)
            below = std::max(below, picture->getContentSize().height - kTitleHeight);
        else if (pairsWithNext(index))
            below = std::max(below, kTitleHeight + kSections[++index].boxHeight);
        height += std::trunc(below) + kPictureGap;
    }
    return height;
}

unsigned InstructionsMenu::sectionOnTop() const
{
    if (!scrollView_)
        return 0;
    // The content's line at the top of the view.
    float top = scrollView_->getViewSize().height - scrollView_->getContentOffset().y;
    // The titles come in falling order of height, so the search can stop at the first one too far
    // down. A title counts as soon as its line is at most 40 points below the view's top.
    // showSection puts it 24 points below, which leaves 16 to spare when the section is read back.
    unsigned shown = 0;
    float shownLine = std::numeric_limits<float>::infinity();
    for (unsigned section = 0; section < kSectionCount; ++section) {
        engine::Node* title = scrollView_->getContainer()->getChildByTag(static_cast<int>(2 * section + 1));
        // Below the top: the view shows the section before it at its top.
        if (!title || title->getPositionY() + kTopMargin + kTitleHeight < top)
            break;
        // Of two sections on one line, the first one.
        if (title->getPositionY() < shownLine)
            shown = section;
        shownLine = title->getPositionY();
    }
    return shown;
}

// For the first section or a missing title the offset stays as it is, at the top of the content
// when called from initMenus.
void InstructionsMenu::showSection(unsigned section)
{
    engine::Node* title = section > 0 ? scrollView_->getContainer()->getChildByTag(static_cast<int>(2 * section + 1)) : nullptr;
    if (!title)
        return;
    // For a title's line at 600 in a view of 340, the offset is 340 - 624 = -284. The clamp keeps
    // the last sections from scrolling past the end of the content.
    float offset = scrollView_->getViewSize().height - (title->getPositionY() + kTopMargin);
    scrollView_->setContentOffset(
        Point(0, std::clamp(offset, scrollView_->minContainerOffset().y, scrollView_->maxContainerOffset().y)), false);
}

// The stored section matters only if this runs before initMenus builds the page, since that is
// where it is read. Another kind of page leaves it at 0, the top.
void InstructionsMenu::continueFrom(const MenuLayer& replaced, bool inPlace)
{
    MenuLayer::continueFrom(replaced, inPlace);
    if (auto* before = dynamic_cast<const InstructionsMenu*>(&replaced))
        sectionOnTop_ = before->sectionOnTop();
}

void InstructionsMenu::switchToPreviousMenu()
{
    switchPage(this, kOptionsMenuPage);
}

void InstructionsMenu::keyBackClicked()
{
    // The switch is handed to the slide as a callback instead of being made here; the bar's button
    // takes the same way.
    moveOutToRightAndCall(&InstructionsMenu::switchToPreviousMenu);
}

void InstructionsMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}
