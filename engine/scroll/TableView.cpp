/*
 * Turns the data source's cell sizes into row edges and keeps only the cells of rows the view
 * overlaps as children of the container. reloadData takes back the shown cells, measures again
 * through layOut and sets the offset; offset changes reach updateCells through didScroll, which
 * recycles cells that left and asks the data source for those that came in. Taps are looked up in
 * the same edges. Only layOut rebuilds edges_ and sizes_, so changed data needs a reloadData.
 */
#include "engine/scroll/TableView.h"

#include "engine/base/Log.h"
#include "engine/touch/Touch.h"

#include <algorithm>

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    auto* table = new TableView();
    return createAutoreleased(table, table->initWithDataSource(dataSource, viewSize));
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize)
{
    if (!initWithViewSize(viewSize))
        return false;
    // Direction and data source must be set before reloadData, whose layout reads both.
    setDirection(ScrollViewDirection::Vertical);
    dataSource_ = dataSource;
    reloadData();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    // Kept twice: tableDelegate_ serves taps, the base class's pointer serves scroll and zoom
    // calls.
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order)
{
    if (order == fillOrder_)
        return;
    fillOrder_ = order;
    reloadData();
}

void TableView::setColumns(unsigned columns, float gap)
{
    columns_ = std::max(1u, columns);
    columnGap_ = std::max(0.0f, gap);
}

// Top-down distances grow as y falls: in content 500 high, a point at y 450 is 50 along.
float TableView::distanceAlong(Point contentPoint) const
{
    if (!isVertical())
        return contentPoint.x;
    if (fillOrder_ == TableViewFillOrder::TopDown)
        return getContentSize().height - contentPoint.y;
    return contentPoint.y;
}

float TableView::columnStart(unsigned column) const
{
    unsigned columns = getColumns();
    // With a width of 320, a gap of 10 and 3 columns, the starts are 0, 110 and 220, which leaves
    // each column 100 wide.
    return columns < 2 ? 0 : static_cast<float>(column) * (getViewSize().width + columnGap_) / static_cast<float>(columns);
}

Point TableView::cellOrigin(unsigned idx) const
{
    if (!isVertical())
        return {edges_[idx], 0};
    unsigned row = idx / columns_;
    float x = columnStart(idx % columns_);
    // The position is the bottom-left corner, so the cell's height comes off too: content 500
    // high, row start 50 and cell height 40 give y 410, with the cell's top at 450.
    if (fillOrder_ == TableViewFillOrder::TopDown)
        return {x, getContentSize().height - edges_[row] - std::max(0.0f, sizes_[idx].height)};
    return {x, edges_[row]};
}

void TableView::layOut()
{
    unsigned count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    unsigned columns = getColumns();
    // Rounds up so a part-filled last row counts: 7 cells in 3 columns make 3 rows.
    unsigned rows = (count + columns - 1) / columns;
    sizes_.assign(count, Size());
    edges_.assign(rows + 1, 0);
    for (unsigned i = 0; i < count; ++i) {
        sizes_[i] = dataSource_->tableCellSizeForIndex(this, i);
        unsigned row = i / columns;
        float along = std::max(0.0f, isVertical() ? sizes_[i].height : sizes_[i].width);
        // Each edge is at least the one before it, as negative sizes count as 0; the binary
        // searches in updateCells and viewTapped need this order.
        edges_[row + 1] = std::max(edges_[row + 1], edges_[row] + along);
    }
    const Size& view = getViewSize();
    setContentSize(isVertical() ? Size(view.width, edges_.back()) : Size(edges_.back(), view.height));
}

void TableView::recycle(TableViewCell* cell)
{
    // The table takes its own reference before the container lets go of the cell.
    cell->reset();
    freed_.emplace_back(cell);
    getContainer()->removeChild(cell, true);
}

void TableView::reloadData()
{
    if (updating_) {
        log("TableView: reloadData while the table asks for cells is ignored");
        return;
    }
    std::vector<RefPtr<TableViewCell>> shown;
    // used_ must be empty before the offset is set, or updateCells would take the old cells as
    // still valid and not ask for them again.
    shown.swap(used_);
    for (auto& cell : shown)
        recycle(cell.get());
    float heightBefore = getContentSize().height;
    Point offset = getContentOffset();
    layOut();
    // The container's position is its bottom edge, so growth has to push it down: from 500 to 700
    // high, an offset of -300 becomes -500 and the top edge stays at 200 in the view.
    if (isVertical() && fillOrder_ == TableViewFillOrder::TopDown)
        offset.y += heightBefore - getContentSize().height;
    // Setting the offset brings the visible cells in.
    setContentOffset(clampToRest(offset));
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const
{
    for (const auto& cell : used_)
        if (cell->getIdx() == idx)
            return cell.get();
    return nullptr;
}

// Hands out the cell taken back last. It still carries its old content, so the data source has to
// fill it again.
TableViewCell* TableView::dequeueCell()
{
    if (freed_.empty())
        return nullptr;
    TableViewCell* cell = freed_.back().get();
    // The caller gets it like a new cell: alive until the end of the frame unless it is kept.
    cell->retain();
    cell->autorelease();
    // Drops the table's reference, so the retain above has to come first.
    freed_.pop_back();
    return cell;
}

void TableView::didScroll()
{
    // Cells come before the delegate call, so a delegate that looks up cells finds those of the
    // new offset.
    updateCells();
    ScrollView::didScroll();
}

void TableView::updateCells()
{
    // The flag stops a nested run when a data source callback scrolls the table; fewer than two
    // edges means there are no rows.
    if (updating_ || edges_.size() < 2)
        return;
    updating_ = true;
    // The stretch of the content the view shows, as distances along the fill direction.
    float zoom = getZoomScale();
    Point offset = getContentOffset();
    const Size& view = getViewSize();
    // The view's corners in the content's unscaled points: an offset of -100 at zoom 2 puts the
    // low corner at 50.
    Point low{-offset.x / zoom, -offset.y / zoom};
    Point high = low + Point(view.width / zoom, view.height / zoom);
    float a = distanceAlong(low), b = distanceAlong(high);
    float from = std::min(a, b), to = std::max(a, b);
    // Cells of the rows overlapping (from, to): rows ending after `from` and starting before `to`.
    auto firstEdge = edges_.begin() + 1;
    unsigned columns = getColumns();
    auto count = static_cast<unsigned>(sizes_.size());
    // Rows that only touch the view's border are left out. With edges 0, 40, 80, 120 and a view
    // from 40 to 80, the first row end above 40 is row 1's and the first start not below 80 is row
    // 2's, so only row 1 is shown.
    unsigned first = static_cast<unsigned>(std::upper_bound(firstEdge, edges_.end(), from) - firstEdge) * columns;
    unsigned end = std::min(
        count, static_cast<unsigned>(std::lower_bound(edges_.begin(), edges_.end() - 1, to) - edges_.begin()) * columns);

    // Recycling runs before new cells are requested, so dequeueCell can hand out the ones that
    // just left.
    std::erase_if(used_, [&](const RefPtr<TableViewCell>& cell) {
        if (cell->getIdx() >= first && cell->getIdx() < end)
            return false;
        recycle(cell.get());
        return true;
    });
    for (unsigned i = first; i < end; ++i) {
        if (cellAtIndex(i))
            continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, i);
        if (!cell) {
            log("TableView: the data source gave no cell for index %u", i);
            // The index stays without a cell and is asked for again at the next update.
            continue;
        }
        if (cell->getParent()) {
            log("TableView: the cell for index %u is already shown elsewhere", i);
            continue;
        }
        cell->setIdx(i);
        cell->setAnchorPoint({0, 0});
        cell->setPosition(cellOrigin(i));
        getContainer()->addChild(cell);
        used_.emplace_back(cell);
    }
    updating_ = false;
}

void TableView::viewTapped(Touch* touch)
{
    // A finger can leave the view without passing the drag threshold, so the release point is
    // checked too.
    if (!tableDelegate_ || !getViewRect().containsPoint(touch->getLocation()))
        return;
    Point at = getContainer()->convertTouchToNodeSpace(touch);
    float along = distanceAlong(at);
    auto firstEdge = edges_.begin() + 1;
    auto row = static_cast<unsigned>(std::upper_bound(firstEdge, edges_.end(), along) - firstEdge);
    // A negative distance would otherwise find row 0; a row past the last edge means the tap fell
    // beyond the cells.
    if (along < 0 || row + 1 >= edges_.size())
        return;
    unsigned columns = getColumns();
    // With one column the whole row counts as the cell, whatever width the cell has.
    if (columns < 2) {
        pressCell(cellAtIndex(row));
        return;
    }
    auto end = std::min(static_cast<unsigned>(sizes_.size()), (row + 1) * columns);
    for (unsigned idx = row * columns; idx < end; ++idx) {
        Point origin = cellOrigin(idx);
        // In a grid the tap must hit the cell's own rectangle; gaps and the space beside a lower
        // cell touch nothing.
        if (at.x >= origin.x && at.x < origin.x + sizes_[idx].width && at.y >= origin.y &&
            at.y < origin.y + sizes_[idx].height) {
            pressCell(cellAtIndex(idx));
            return;
        }
    }
}

void TableView::pressCell(TableViewCell* cell)
{
    if (!tableDelegate_ || !cell)
        return;
    // Both references last through the callback, which may remove the table or reload it.
    RefPtr<TableView> keep = this;
    RefPtr<TableViewCell> kept = cell;
    tableDelegate_->tableCellTouched(this, cell);
}

}  // namespace engine
