/*
 * Fills a browser row from one Content value: show gives the nodes default points worked out from
 * the cell's size, names the theme element for each, and moves the icon, name, progress and mark
 * by one shared offset. The static helpers keep no state, so a caller can build the progress text
 * first and hand it over in the Content. The cell's content size has to be set before show, since
 * the points are derived from it.
 */
#include "menus/PackCell.h"

#include "app/AppGlobals.h"
#include "menus/PageLook.h"
#include "theme/ThemeManager.h"
#include "ui/MenuButton.h"

namespace {

// Where the pictures keep the icon's well and where the name starts, in points from the cell's
// left edge; the "new" mark sits this far from the right edge.
constexpr float kIconX = 34;
constexpr float kNameX = 64;
constexpr float kNewMarkInset = 64;
// With the progress line the name rises above the row's middle and the line sits below it.
constexpr float kNameRise = 8;
constexpr float kProgressDrop = 12;
constexpr const char* kProgressFont = "DroidSans-Bold.ttf";

}  // namespace

PackCell* PackCell::create()
{
    auto* cell = new PackCell();
    return engine::createAutoreleased(cell, cell->init());
}

std::string PackCell::progressLine(const PuzzleProgress& progress, bool challenge)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    std::string line = std::to_string(progress.solved) + "/" + std::to_string(progress.total) + " " +
                       globals->getLocalizeString(250, "solved").text;
    // The stars join the same string after three spaces, so both counts fit in one label.
    if (challenge)
        line += "   " + std::to_string(progress.stars) + "/" + std::to_string(progress.starsPossible()) + " " +
                globals->getLocalizeString(251, "stars").text;
    return line;
}

std::string PackCell::pictureOf(BrowserRow row)
{
    switch (row) {
    case BrowserRow::Top:
        return "table_topcell.png";
    case BrowserRow::Bottom:
        return "table_bottomcell.png";
    // Leaves the switch for the shared return below, which also catches a value outside the
    // enumeration.
    case BrowserRow::Middle:
        break;
    }
    return "table_midcell.png";
}

engine::Point PackCell::offsetOf(const std::string& page, BrowserRow row)
{
    ThemeManager* theme = currentTheme();
    // A zero offset lets show shift its nodes without testing for a middle row or an absent theme.
    if (row == BrowserRow::Middle || !theme)
        return {};
    return theme->getPagePoint(page, row == BrowserRow::Top ? "cell-top-offset" : "cell-bottom-offset", {});
}

void PackCell::show(const Content& content)
{
    const engine::Size& size = getContentSize();
    float middleY = size.height / 2;
    engine::Point offset = offsetOf(content.page, content.row);

    // The row's picture takes no offset, so it stays centred in the cell while the contents move
    // over it.
    addCellSprite(this, pictureOf(content.row), {size.width / 2, middleY}, content.page, "cell-bg", kBackgroundTag);

    const char* icon = content.challenge ? "table_challengeicon.png" : "table_relaxicon.png";
    shiftBy(addCellSprite(this, icon, {kIconX, middleY}, content.page, "cell-icon", kIconTag), offset);

    // In a cell 60 points high the middle is 30: with progress the name goes to 38 and the
    // progress line to 18, without it the name stays at 30.
    bool withProgress = !content.progress.empty();
    shiftBy(addCellLabel(this, content.name, MenuButton::captionFontName(), kNameFontSize,
                         {kNameX, withProgress ? middleY + kNameRise : middleY}, content.page, content.nameElement,
                         kNameTag),
            offset);
    if (withProgress)
        shiftBy(addCellLabel(this, content.progress, kProgressFont, kProgressFontSize, {kNameX, middleY - kProgressDrop},
                             content.page, "cell-progress", kProgressTag),
                offset);

    if (content.isNew)
        shiftBy(addCellSprite(this, "new_puzzle_pack.png", {size.width - kNewMarkInset, middleY}, content.page,
                              "cell-new-pack", kNewTag),
                offset);
}
