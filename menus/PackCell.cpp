#include "menus/PackCell.h"

#include "menus/PageLook.h"
#include "theme/ThemeManager.h"
#include "ui/MenuButton.h"
#include "ui/PombiLabelTTF.h"

namespace {

// Where the pictures keep the icon's well and where the name starts, in points from the cell's
// left edge; the "new" mark sits this far from the right edge.
constexpr float kIconX = 34;
constexpr float kNameX = 64;
constexpr float kNewMarkInset = 64;

}  // namespace

PackCell* PackCell::create()
{
    auto* cell = new PackCell();
    return engine::createAutoreleased(cell, cell->init());
}

std::string PackCell::pictureOf(BrowserRow row)
{
    switch (row) {
    case BrowserRow::Top:
        return "table_topcell.png";
    case BrowserRow::Bottom:
        return "table_bottomcell.png";
    case BrowserRow::Middle:
        break;
    }
    return "table_midcell.png";
}

engine::Point PackCell::offsetOf(const std::string& page, BrowserRow row)
{
    ThemeManager* theme = currentTheme();
    if (row == BrowserRow::Middle || !theme)
        return {};
    return theme->getPagePoint(page, row == BrowserRow::Top ? "cell-top-offset" : "cell-bottom-offset", {});
}

void PackCell::show(const Content& content)
{
    const engine::Size& size = getContentSize();
    float middleY = size.height / 2;
    engine::Point offset = offsetOf(content.page, content.row);

    addCellSprite(this, pictureOf(content.row), {size.width / 2, middleY}, content.page, "cell-bg", kBackgroundTag);

    const char* icon = content.challenge ? "table_challengeicon.png" : "table_relaxicon.png";
    shiftBy(addCellSprite(this, icon, {kIconX, middleY}, content.page, "cell-icon", kIconTag), offset);

    if (PombiLabelTTF* name = PombiLabelTTF::create(content.name, MenuButton::captionFontName(), kNameFontSize)) {
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(kNameX, middleY);
        name->setColor(kCellTextColor);
        addChild(name, 1, kNameTag);
        styleNode(name, content.page, content.nameElement);
        shiftBy(name, offset);
    }

    if (content.isNew)
        shiftBy(addCellSprite(this, "new_puzzle_pack.png", {size.width - kNewMarkInset, middleY}, content.page,
                              "cell-new-pack", kNewTag),
                offset);
}
