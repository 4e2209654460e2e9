/*
 * Builds a table cell anchored at its bottom-left corner, the point TableView positions it by.
 */
#include "engine/scroll/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create()
{
    auto* cell = new TableViewCell();
    return createAutoreleased(cell, cell->init());
}

bool TableViewCell::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint({0, 0});
    return true;
}

}  // namespace engine
