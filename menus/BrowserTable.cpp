#include "menus/BrowserTable.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/PageLook.h"

#include <algorithm>

namespace {

engine::Size pictureSize(const std::string& frameName)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite->getContentSize() : engine::Size();
}

}  // namespace

BrowserRow browserRowAt(unsigned idx, unsigned count)
{
    if (idx == 0)
        return BrowserRow::Top;
    return idx + 1 == count ? BrowserRow::Bottom : BrowserRow::Middle;
}

BrowserCellSizes BrowserCellSizes::measure()
{
    engine::Size middle = pictureSize("table_midcell.png");
    return {{middle.width, pictureSize("table_topcell.png").height},
            middle,
            {middle.width, pictureSize("table_bottomcell.png").height}};
}

engine::Size BrowserCellSizes::at(unsigned idx, unsigned count) const
{
    switch (browserRowAt(idx, count)) {
    case BrowserRow::Top:
        return top;
    case BrowserRow::Bottom:
        return bottom;
    case BrowserRow::Middle:
        break;
    }
    return middle;
}

engine::Size BrowserCellSizes::tableOf(int rows) const
{
    return {middle.width, bottom.height + static_cast<float>(rows - 2) * middle.height + top.height};
}

engine::TableView* addBrowserTable(engine::Node* page, engine::TableViewDataSource* dataSource,
                                   engine::TableViewDelegate* delegate, const engine::Size& viewSize, float barHeight)
{
    engine::TableView* table = engine::TableView::create(dataSource, viewSize);
    if (!table) {
        engine::log("Menus: no table view of %.0f x %.0f", viewSize.width, viewSize.height);
        return nullptr;
    }
    table->setDelegate(delegate);
    table->setDirection(engine::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(engine::TableViewFillOrder::TopDown);
    engine::Size win = engine::Director::shared()->getWinSize();
    table->setPosition((win.width - viewSize.width) / 2, win.height - barHeight - viewSize.height);
    page->addChild(table);
    return table;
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
    if (!table)
        return;
    table->reloadData();
    // From the content's top to the top of the cell before `idx`: the top row, then middle rows.
    float above = idx < 2 ? 0 : sizes.top.height + static_cast<float>(idx - 2) * sizes.middle.height;
    float top = table->minContainerOffset().y;
    float highest = std::max(top, 0.0f);
    table->setContentOffset({0, std::min(top + above, highest)}, false);
}

engine::Sprite* addCellSprite(engine::Node* parent, const std::string& frameName, const engine::Point& at,
                              const std::string& page, const std::string& element, int tag)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite)
        return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, 1, tag);
    styleNode(sprite, page, element);
    return sprite;
}

PombiLabelTTF* addCellLabel(engine::Node* parent, const std::string& text, const std::string& font, float size,
                            const engine::Point& at, const std::string& page, const std::string& element, int tag)
{
    PombiLabelTTF* label = PombiLabelTTF::create(text, font, size);
    if (!label)
        return nullptr;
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
