#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"
#include "engine/scroll/TableView.h"
#include "engine/sprites/Sprite.h"
#include "ui/PombiLabelTTF.h"

#include <string>

// What the pack, sub-pack and puzzle browsers share: the rows of their lists, the sizes of their
// cells, their table views and the pictures in their cells.

// The colour of the texts in the cells until the theme gives theirs.
inline constexpr engine::Color3B kCellTextColor(72, 40, 56);

// The first row of cells is the top row, even when it is also the last; a cell with none below it
// in its column is in the bottom row; all others are in middle rows. One cell a row by default.
enum class BrowserRow { Top, Middle, Bottom };
BrowserRow browserRowAt(unsigned idx, unsigned count, unsigned columns = 1);

// Every cell is as wide as "table_midcell.png"; a top row is as high as "table_topcell.png", a
// middle row as "table_midcell.png" and a bottom row as "table_bottomcell.png". The cells stand in
// as many columns as the theme's page number "table-width" (points) holds with "column-gap" points
// (default 12) between them; one column when the theme gives no width or too little. The theme's
// page number "short-table-centred" (default 0) set to 1 centres a table shorter than the page's
// room below the bar (BrowserTableFrame).
struct BrowserCellSizes {
    static constexpr float kDefaultColumnGap = 12;

    engine::Size top;
    engine::Size middle;
    engine::Size bottom;
    unsigned columns = 1;
    float gap = 0;
    bool centreShort = false;

    // A picture that is not loaded measures (0, 0) (logged).
    static BrowserCellSizes measure(const std::string& page);
    engine::Size at(unsigned idx, unsigned count) const;
    // A table of `rows` rows: one top, one bottom and the rest middle rows, as wide as the columns
    // with their gaps.
    engine::Size tableOf(int rows) const;
    // The rows `cells` cells take.
    unsigned rowsOf(unsigned cells) const;
    // The same sizes in no more columns than leave two cells or more in each, so that every
    // column's panel shows its top and its bottom; one column for fewer than four cells.
    BrowserCellSizes forCells(unsigned cells) const;
    // From the content's top to the top of the row.
    float rowTop(unsigned row) const;
    // The row whose top is nearest to `distance` points below the content's top.
    unsigned rowNear(float distance) const;
};

// A vertical table of `viewSize` filled from the top down in the columns of `sizes`, asking
// `dataSource` for its cells and telling `delegate` of taps, added to the page and placed centred
// right under a bar `barHeight` high. Null (logged) when it cannot be made.
engine::TableView* addBrowserTable(engine::Node* page, engine::TableViewDataSource* dataSource,
                                   engine::TableViewDelegate* delegate, const engine::Size& viewSize, float barHeight,
                                   const BrowserCellSizes& sizes);

// Gives the table the columns of `sizes` and their width, keeping its centre where it was.
void fitTableTo(engine::TableView* table, const BrowserCellSizes& sizes);

// Asks the data source again and shows the first cell at the top.
void showFromTop(engine::TableView* table);

// Asks the data source again and scrolls so that the cell at `idx` shows with the row before it
// at the top of the view, or as near as the content's ends allow.
void showCellNearTop(engine::TableView* table, unsigned idx, const BrowserCellSizes& sizes);

// Asks the data source again and scrolls so that the row of the cell at `idx` is at the top of the
// view, or as near as the content's ends allow.
void showCellAtTop(engine::TableView* table, unsigned idx, const BrowserCellSizes& sizes);

// The first cell of the row nearest the top of the table's view; 0 without a table.
unsigned topCellOf(const engine::TableView* table, const BrowserCellSizes& sizes);

// A cell the table took back, emptied, or a new one.
template <class Cell>
Cell* reuseCell(engine::TableView* table)
{
    if (auto* cell = dynamic_cast<Cell*>(table->dequeueCell())) {
        cell->removeAllChildren();
        return cell;
    }
    return Cell::create();
}

// A sprite of the loaded frame at `at`, added to `parent` with `tag` at z 1 and styled by the
// theme's element; null (logged) when no sheet has the frame.
engine::Sprite* addCellSprite(engine::Node* parent, const std::string& frameName, const engine::Point& at,
                              const std::string& page, const std::string& element, int tag);
// A label in the cells' text colour anchored at its left middle at `at`, added to `parent` with
// `tag` at z 1 and styled by the theme's element; null (logged) when it cannot be made.
PombiLabelTTF* addCellLabel(engine::Node* parent, const std::string& text, const std::string& font, float size,
                            const engine::Point& at, const std::string& page, const std::string& element, int tag);
// Moves the node, when there is one, by `offset`.
void shiftBy(engine::Node* node, const engine::Point& offset);
