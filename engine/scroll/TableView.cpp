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
    setDirection(ScrollViewDirection::Vertical);
    dataSource_ = dataSource;
    reloadData();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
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

float TableView::distanceAlong(Point contentPoint) const
{
    if (!isVertical())
        return contentPoint.x;
    if (fillOrder_ == TableViewFillOrder::TopDown)
        return getContentSize().height - contentPoint.y;
    return contentPoint.y;
}

Point TableView::cellOrigin(unsigned idx) const
{
    if (!isVertical())
        return {edges_[idx], 0};
    if (fillOrder_ == TableViewFillOrder::TopDown)
        return {0, getContentSize().height - edges_[idx + 1]};
    return {0, edges_[idx]};
}

void TableView::layOut()
{
    unsigned count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    edges_.assign(count + 1, 0);
    for (unsigned i = 0; i < count; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        edges_[i + 1] = edges_[i] + std::max(0.0f, isVertical() ? size.height : size.width);
    }
    const Size& view = getViewSize();
    setContentSize(isVertical() ? Size(view.width, edges_.back()) : Size(edges_.back(), view.height));
}

void TableView::recycle(TableViewCell* cell)
{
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
    shown.swap(used_);
    for (auto& cell : shown)
        recycle(cell.get());
    float heightBefore = getContentSize().height;
    Point offset = getContentOffset();
    layOut();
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

TableViewCell* TableView::dequeueCell()
{
    if (freed_.empty())
        return nullptr;
    TableViewCell* cell = freed_.back().get();
    // The caller gets it like a new cell: alive until the end of the frame unless it is kept.
    cell->retain();
    cell->autorelease();
    freed_.pop_back();
    return cell;
}

void TableView::didScroll()
{
    updateCells();
    ScrollView::didScroll();
}

void TableView::updateCells()
{
    if (updating_ || edges_.size() < 2)
        return;
    updating_ = true;
    // The stretch of the content the view shows, as distances along the fill direction.
    float zoom = getZoomScale();
    Point offset = getContentOffset();
    const Size& view = getViewSize();
    Point low{-offset.x / zoom, -offset.y / zoom};
    Point high = low + Point(view.width / zoom, view.height / zoom);
    float a = distanceAlong(low), b = distanceAlong(high);
    float from = std::min(a, b), to = std::max(a, b);
    // Cells overlapping (from, to): those ending after `from` and starting before `to`.
    auto firstEdge = edges_.begin() + 1;
    unsigned first = static_cast<unsigned>(std::upper_bound(firstEdge, edges_.end(), from) - firstEdge);
    unsigned end = static_cast<unsigned>(std::lower_bound(edges_.begin(), edges_.end() - 1, to) - edges_.begin());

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
    if (!tableDelegate_ || !getViewRect().containsPoint(touch->getLocation()))
        return;
    float along = distanceAlong(getContainer()->convertTouchToNodeSpace(touch));
    auto firstEdge = edges_.begin() + 1;
    auto idx = static_cast<unsigned>(std::upper_bound(firstEdge, edges_.end(), along) - firstEdge);
    if (along < 0 || idx + 1 >= edges_.size())
        return;
    pressCell(cellAtIndex(idx));
}

void TableView::pressCell(TableViewCell* cell)
{
    if (!tableDelegate_ || !cell)
        return;
    RefPtr<TableView> keep = this;
    RefPtr<TableViewCell> kept = cell;
    tableDelegate_->tableCellTouched(this, cell);
}

}  // namespace engine
