#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scroll/ScrollView.h"
#include "engine/scroll/TableViewCell.h"

#include <vector>

namespace engine {

class TableView;

// Where a table view gets its cells. Not retained by the table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    // The size of the cell at an index; by default every cell has the size of cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return {}; }
    // A cell filled for the index: one from table->dequeueCell() or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
};

// Told when a cell is tapped, and of scrolling like any scroll view delegate. Not retained.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

enum class TableViewFillOrder {
    TopDown,   // the first cell at the top of the content
    BottomUp,  // the first cell at the bottom
};

// A scroll view that shows a list of cells one after the other, vertically (the default) or,
// with the horizontal direction, from left to right. A vertical table may lay its cells out in
// rows of several columns (a grid read left to right, then row after row): the columns share the
// view's width evenly with a gap between them, each cell starts at its column's left edge and at
// its row's top (top-down) or bottom (bottom-up), and a row is as high as its highest cell. Only
// the cells that overlap the view exist as children; cells that scroll out are taken back and
// handed out again by dequeueCell(). A tap on a cell (a touch that does not become a drag) tells
// the delegate; a tap between cells touches none. A change of direction or columns takes effect
// at the next reloadData().
class TableView : public ScrollView {
public:
    // Lays out the cells at once; the data source may be null until setDataSource.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return fillOrder_; }
    // Cells a row in a vertical table (at least 1; 1 by default) and the points between columns.
    void setColumns(unsigned columns, float gap);
    // 1 in a horizontal table.
    unsigned getColumns() const { return isVertical() ? columns_ : 1; }

    // Asks the data source again for the count, the sizes and the visible cells. The offset stays
    // within the new limits; in a top-down table the content's top edge keeps its place in the view.
    void reloadData();
    // The cell shown for the index; null when it is out of view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // Tells the delegate the cell was pressed, as a tap on it does. Nothing for null.
    void pressCell(TableViewCell* cell);
    // A cell taken back for reuse, or null when there is none.
    TableViewCell* dequeueCell();

protected:
    TableView() = default;

    void didScroll() override;
    void viewTapped(Touch* touch) override;

private:
    bool isVertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    // Distance along the fill direction from the content's first edge to a point of the content.
    float distanceAlong(Point contentPoint) const;
    // Where the column starts across the fill direction.
    float columnStart(unsigned column) const;
    Point cellOrigin(unsigned idx) const;
    void layOut();
    void recycle(TableViewCell* cell);
    void updateCells();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::TopDown;
    unsigned columns_ = 1;
    float columnGap_ = 0;
    // Where each row (a cell when there is one column) starts along the fill direction, followed
    // by where the last one ends.
    std::vector<float> edges_;
    // The sizes the data source gave, by index.
    std::vector<Size> sizes_;
    std::vector<RefPtr<TableViewCell>> used_;
    std::vector<RefPtr<TableViewCell>> freed_;
    bool updating_ = false;
};

}  // namespace engine
