/*
 * Remembers the view a page gave its table and refits that view to the cells. `of` must read the
 * table before `place` first changes it, because `place` measures against those stored values.
 */
#include "menus/BrowserTableFrame.h"

#include "engine/director/Director.h"

#include <algorithm>

BrowserTableFrame BrowserTableFrame::of(const engine::TableView* table, float barHeight)
{
    BrowserTableFrame frame;
    frame.barBottom_ = engine::Director::shared()->getWinSize().height - barHeight;
    if (table) {
        frame.height_ = table->getViewSize().height;
        frame.top_ = table->getPositionY() + frame.height_;
    }
    return frame;
}

void BrowserTableFrame::place(engine::TableView* table, const BrowserCellSizes& sizes) const
{
    if (!table || !sizes.centreShort)
        return;
    table->reloadData();
    float cells = table->getContentSize().height;
    bool isShort = cells > 0 && cells <= height_ && cells < top_;
    float height = isShort ? cells : height_;
    // With the bar's bottom at 430 and 200 points of cells, the top is (430 + 200) / 2 = 315 and
    // the bottom 115, leaving 115 points on both sides.
    float top = isShort ? std::clamp((barBottom_ + cells) / 2, cells, top_) : top_;
    table->setViewSize({table->getViewSize().width, height});
    table->setPosition(table->getPositionX(), top - height);
}
