#pragma once

#include "engine/scroll/TableView.h"
#include "menus/BrowserTable.h"

// Where a browser's table view stands as its page placed it: the top of the view and its height,
// under a bar at the top of the window. When the theme's page number "short-table-centred" is 1,
// a table whose cells are no higher than that view and than the space below its top gets a view
// just as high as its cells, centred between the bar and the bottom of the window and never
// higher than the page put it; a table that overflows keeps the view the page gave it.
class BrowserTableFrame {
public:
    // The view as it stands now, under a bar `barHeight` high.
    static BrowserTableFrame of(const engine::TableView* table, float barHeight);

    // Asks the data source again and gives the table its view for the cells it now has; nothing
    // where `sizes` does not centre short tables.
    void place(engine::TableView* table, const BrowserCellSizes& sizes) const;

private:
    float top_ = 0;
    float height_ = 0;
    float barBottom_ = 0;
};
