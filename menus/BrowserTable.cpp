/*
 * Sizes, builds and scrolls the menus' tables, whose cells may stand in several columns.
 * BrowserCellSizes::measure reads the cell pictures and the theme, forCells narrows the columns to
 * suit a cell count, and the table functions apply the outcome to an engine::TableView. Fitting
 * and scrolling one table must use the same sizes, or rows and cell indices no longer agree.
 */
#include "menus/BrowserTable.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/PageLook.h"
#include "theme/ThemeManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Creates a sprite only to read its size; a frame that cannot be made yields a default Size.
engine::Size pictureSize(const std::string& frameName)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite->getContentSize() : engine::Size();
}

}  // namespace

BrowserRow browserRowAt(unsigned idx, unsigned count, unsigned columns)
{
    columns = std::max(1u, columns);
    // Top is tested first, so the cells of a single-row table are Top, not Bottom. With 6 cells in
    // 2 columns, 0 and 1 are Top, 2 and 3 Middle, 4 and 5 Bottom.
    if (idx < columns)
        return BrowserRow::Top;
    return idx + columns >= count ? BrowserRow::Bottom : BrowserRow::Middle;
}

BrowserCellSizes BrowserCellSizes::measure(const std::string& page)
{
    engine::Size middle = pictureSize("table_midcell.png");
    // The top and bottom cells borrow the middle width so that columns line up; their own pictures
    // supply only the height.
    BrowserCellSizes sizes{{middle.width, pictureSize("table_topcell.png").height},
                           middle,
                           {middle.width, pictureSize("table_bottomcell.png").height}};
    ThemeManager* theme = currentTheme();
    // The width test also keeps the division below from having a zero divisor when the gap is 0.
    if (!theme || middle.width <= 0)
        return sizes;
    sizes.centreShort = theme->getPageNumber(page, "short-table-centred", 0) != 0;
    float width = theme->getPageNumber(page, "table-width", 0);
    float gap = std::max(0.0f, theme->getPageNumber(page, "column-gap", kDefaultColumnGap));
    // n cells need n widths but only n - 1 gaps, so one gap is added before dividing: 620 wide
    // with cells of 200 and a gap of 10 gives 630 / 210 = 3.
    float fits = std::floor((width + gap) / (middle.width + gap));
    if (fits >= 2) {
        sizes.columns = static_cast<unsigned>(fits);
        sizes.gap = gap;
    }
    return sizes;
}

engine::Size BrowserCellSizes::at(unsigned idx, unsigned count) const
{
    switch (browserRowAt(idx, count, columns)) {
    case BrowserRow::Top:
        return top;
    case BrowserRow::Bottom:
        return bottom;
    case BrowserRow::Middle:
        break;
    }
    return middle;
}

// Counts one top and one bottom row among the rows, so it expects at least 2.
engine::Size BrowserCellSizes::tableOf(int rows) const
{
    float width = static_cast<float>(columns) * middle.width + static_cast<float>(columns - 1) * gap;
    return {width, bottom.height + static_cast<float>(rows - 2) * middle.height + top.height};
}

unsigned BrowserCellSizes::rowsOf(unsigned cells) const
{
    // Rounds up so that a partly filled row counts: 7 cells in 3 columns make 3 rows.
    return (cells + columns - 1) / columns;
}

BrowserCellSizes BrowserCellSizes::forCells(unsigned cells) const
{
    BrowserCellSizes sized = *this;
    // Capping at half the cells gives two or more cells at least two rows: 5 cells where 3 columns
    // fit get 2 columns.
    sized.columns = std::clamp(cells / 2, 1u, columns);
    if (sized.columns == 1)
        sized.gap = 0;
    return sized;
}

// Distance from the table's top down to the row's top edge. With a top height of 50 and a middle
// height of 40, row 3 starts at 50 + 2 * 40 = 130.
float BrowserCellSizes::rowTop(unsigned row) const
{
    return row == 0 ? 0 : top.height + static_cast<float>(row - 1) * middle.height;
}

// Inverts rowTop, rounding to the nearest row start. With heights of 50 and 40, a distance of 115
// gives 1 + round(1.625) = 3, and anything under 25, negative included, gives row 0.
unsigned BrowserCellSizes::rowNear(float distance) const
{
    if (distance < top.height / 2 || middle.height <= 0)
        return 0;
    return 1 + static_cast<unsigned>(std::max(0.0f, std::round((distance - top.height) / middle.height)));
}

engine::TableView* addBrowserTable(engine::Node* page, engine::TableViewDataSource* dataSource,
                                   engine::TableViewDelegate* delegate, const engine::Size& viewSize, float barHeight,
                                   const BrowserCellSizes& sizes)
{
    engine::TableView* table = engine::TableView::create(dataSource, viewSize);
    if (!table) {
        engine::log("Menus: no table view of %.0f x %.0f", viewSize.width, viewSize.height);
        return nullptr;
    }
    table->setDelegate(delegate);
    table->setDirection(engine::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(engine::TableViewFillOrder::TopDown);
    if (sizes.columns > 1) {
        table->setColumns(sizes.columns, sizes.gap);
        table->reloadData();
    }
    engine::Size win = engine::Director::shared()->getWinSize();
    // Centres the view across the window and puts its top edge right below the bar.
    table->setPosition((win.width - viewSize.width) / 2, win.height - barHeight - viewSize.height);
    page->addChild(table);
    return table;
}

void fitTableTo(engine::TableView* table, const BrowserCellSizes& sizes)
{
    if (!table)
        return;
    engine::Size view = table->getViewSize();
    // Rows affect only the height, so 2 serves to get the width.
    float width = sizes.tableOf(2).width;
    if (table->getColumns() == sizes.columns && view.width == width)
        return;
    table->setColumns(sizes.columns, sizes.gap);
    table->setViewSize({width, view.height});
    // Moving by half the difference keeps the centre in place: shrinking from 600 to 400 shifts
    // the table right by 100.
    table->setPosition(table->getPosition() + engine::Point((view.width - width) / 2, 0));
}

void showFromTop(engine::TableView* table)
{
    if (!table)
        return;
    table->reloadData();
    table->setContentOffset(table->minContainerOffset(), false);
}

void showCellNearTop(engine::TableView* table, unsigned idx, const BrowserCellSizes& sizes)
{
    // Leaves one row visible above the cell. First-row cells go to 0, as the unsigned subtraction
    // would wrap.
    showCellAtTop(table, idx < sizes.columns ? 0 : idx - sizes.columns, sizes);
}

void showCellAtTop(engine::TableView* table, unsigned idx, const BrowserCellSizes& sizes)
{
    if (!table)
        return;
    table->reloadData();
    float above = sizes.rowTop(idx / sizes.columns);
    float top = table->minContainerOffset().y;
    // Scrolling down raises the offset from the minimum towards 0. With a minimum of -300, a row
    // 130 down gives -170 and one 400 down stops at 0; a positive minimum is itself the limit.
    float highest = std::max(top, 0.0f);
    table->setContentOffset({0, std::min(top + above, highest)}, false);
}

unsigned topCellOf(const engine::TableView* table, const BrowserCellSizes& sizes)
{
    if (!table)
        return 0;
    // Yields the first cell of the row nearest the top, which showCellAtTop can take to restore
    // the position.
    return sizes.rowNear(table->getContentOffset().y - table->minContainerOffset().y) * sizes.columns;
}

engine::Sprite* addCellSprite(engine::Node* parent, const std::string& frameName, const engine::Point& at,
                              const std::string& page, const std::string& element, int tag)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite)
        return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, 1, tag);
    // Styling runs last, so whatever it sets replaces the defaults above.
    styleNode(sprite, page, element);
    return sprite;
}

PombiLabelTTF* addCellLabel(engine::Node* parent, const std::string& text, const std::string& font, float size,
                            const engine::Point& at, const std::string& page, const std::string& element, int tag)
{
    PombiLabelTTF* label = PombiLabelTTF::create(text, font, size);
    if (!label)
        return nullptr;
    // Makes the given point the middle of the text's left edge, so longer text grows to the right.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(at);
    label->setColor(kCellTextColor);
    parent->addChild(label, 1, tag);
    styleNode(label, page, element);
    return label;
}

void shiftBy(engine::Node* node, const engine::Point& offset)
{
    if (node)
        node->setPosition(node->getPosition() + offset);
}
