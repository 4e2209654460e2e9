#pragma once

#include "app/PuzzleProgress.h"
#include "engine/math/Geometry.h"
#include "engine/scroll/TableViewCell.h"
#include "menus/BrowserTable.h"

#include <string>

// One row of the pack or sub-pack browser: the row's picture ("table_topcell.png",
// "table_midcell.png" or "table_bottomcell.png"), the icon of the mode browsed, the name with the
// player's progress under it and, for new content, the "new" mark. Styled by the page's theme
// elements "cell-bg", "cell-icon", the name's element, "cell-progress" and "cell-new-pack"; every
// node but the picture then moves by the row's offset:
// the page point "cell-top-offset" in the top row, "cell-bottom-offset" in the bottom row, both
// (0, 0) unless the theme says otherwise, none in the middle rows.
class PackCell : public engine::TableViewCell {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kIconTag = 2;
    static constexpr int kNameTag = 3;
    static constexpr int kNewTag = 4;
    static constexpr int kProgressTag = 5;
    static constexpr float kNameFontSize = 20;
    static constexpr float kProgressFontSize = 11;

    struct Content {
        std::string page;
        std::string nameElement;
        std::string name;
        bool isNew = false;
        bool challenge = false;
        BrowserRow row = BrowserRow::Middle;
        // "12/100 solved", and in Challenge the stars too; empty shows the name alone.
        std::string progress;
    };

    static PackCell* create();

    // Builds the cell's nodes afresh within its content size; a picture that is not loaded is
    // left out (logged).
    void show(const Content& content);

    // "12/100 solved", in Challenge followed by "30/300 stars".
    static std::string progressLine(const PuzzleProgress& progress, bool challenge);
    static std::string pictureOf(BrowserRow row);
    static engine::Point offsetOf(const std::string& page, BrowserRow row);

protected:
    PackCell() = default;
};
