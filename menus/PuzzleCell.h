#pragma once

#include "engine/math/Geometry.h"
#include "engine/scroll/TableViewCell.h"
#include "engine/sprites/Sprite.h"

// One row of the puzzle browser, styled by the theme page "puzzle-menu": the row picture
// "puzzle_line.png" ("cell-bg"), the puzzle's preview ("cell-preview", then moved by the
// preview offset) in the frame "previewPuzzleFrame.png", the solved mark "puzzle_selected.png"
// ("cell-mark-relax" or "cell-mark-challenge"), the label "Puzzle N" ("cell-puzzle-relax" or
// "cell-puzzle-challenge") above the best count, "Best: N" or "Best: --" in Relax ("cell-best"),
// "Record: N" or "Record: --" in Challenge ("cell-record"), followed by "(+K)" when the record is K
// above the puzzle's minimum, and in Challenge for a solved puzzle
// the stars "cellstar1..3.png" of its rank ("cell-rank").
class PuzzleCell : public engine::TableViewCell {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kFrameTag = 2;
    static constexpr int kPreviewTag = 3;
    static constexpr int kMarkTag = 4;
    static constexpr int kLabelTag = 5;
    // The best count of either mode.
    static constexpr int kRecordTag = 6;
    static constexpr int kRankTag = 7;

    struct Content {
        // Counted from 0; the label shows it from 1.
        unsigned puzzle = 0;
        bool challenge = false;
        // The best count in the mode browsed; below 1 when the puzzle is not solved in it.
        int moves = 0;
        // Stars 1 to 3 (more shows three), 0 for none.
        int rank = 0;
        // The puzzle's minimum; 0 when it is not known. A Challenge record above it shows by how many.
        unsigned minimum = 0;
        // The label's; the record's is half of it.
        int fontSize = 21;
        // May be null: the frame stays empty.
        engine::Sprite* preview = nullptr;
        engine::Point previewOffset;
    };

    static PuzzleCell* create();

    // Builds the cell's nodes afresh within its content size; a picture that is not loaded is
    // left out (logged).
    void show(const Content& content);

    // "cellstar3.png" for 3 or more stars, "cellstar2.png", "cellstar1.png"; empty for none.
    static const char* starsPictureOf(int rank);

protected:
    PuzzleCell() = default;
};
