#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

#include <cstdint>
#include <vector>

// Where a block lies: its top-left cell (column x, row y), its axis, whether it is the red block and
// its length.
struct BlockPlacement {
    int x = 0;
    int y = 0;
    bool horizontal = false;
    bool red = false;
    int length = 0;
};

// How far a block may slide from where it stands, in board units: back is toward the left (a
// horizontal block) or the top (a vertical one), forward toward the right or the bottom.
struct PlaySpace {
    float back = 0;
    float forward = 0;
};

// The occupancy grid of a puzzle: for every cell, whether a block covers it and what kind of block
// it is. Columns count from 0 at the left, rows from 0 at the top; the cell of column x and row y is
// entry x + columns * y. The board only models cells: it knows nothing of drawing or touches and
// holds no reference to the blocks.
//
// A block covers `length` cells from its grid position (truncated to whole cells), along its row when
// it is horizontal and down its column otherwise. Every operation checks that the cells it touches lie
// on the board; a block that does not lie wholly on the board is refused with a log line.
class Board : public engine::Ref {
public:
    // Cell codes.
    static constexpr uint8_t kEmpty = 0;
    static constexpr uint8_t kVertical2 = 1;
    static constexpr uint8_t kVertical3 = 2;
    static constexpr uint8_t kHorizontal2 = 3;
    static constexpr uint8_t kHorizontal3 = 4;
    static constexpr uint8_t kRed = 5;

    // Grid coordinates travel in four bits (block descriptors, move records), so a board has at most
    // 16 columns and 16 rows.
    static constexpr int kMaxDimension = 16;

    static Board* create(int columns, int rows);
    // Allocates columns x rows empty cells; false (logged) for a dimension outside 1 to 16.
    bool initWithColumn(int columns, int rows);

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    int getGridSize() const { return columns_ * rows_; }

    // The board's size in board units; the cell size is that size divided by the columns and rows.
    void setContentSize(const engine::Size& size);
    const engine::Size& getContentSize() const { return contentSize_; }
    float getCellWidth() const { return cellWidth_; }
    float getCellHeight() const { return cellHeight_; }

    // Empties every cell; dimensions and sizes stay.
    void clear();
    // The code of a cell; kEmpty outside the board.
    uint8_t cellAt(int x, int y) const;
    const std::vector<uint8_t>& cells() const { return cells_; }

    // The code a block writes into its cells: kRed for the red block whatever its length, otherwise by
    // orientation and length.
    static uint8_t cellCodeFor(const BlockPlacement& block);
    // Whether every cell the block would cover lies on the board and is empty.
    bool canPutBlock(const BlockPlacement& block) const;
    // Writes the block's code into each cell it covers; false (logged, nothing written) when the block
    // does not lie wholly on the board.
    bool putBlock(const BlockPlacement& block);
    // Slides a block along its axis to a new grid position: x for a horizontal block, y for a vertical
    // one (the other coordinate is ignored). The cells move with the block and the placement's x or y
    // is updated. False (logged, nothing changed) when the block does not lie on the board or the new
    // position is beyond the empty cells next to it.
    bool moveBlock(BlockPlacement& block, int x, int y);
    // The empty cells next to a block along its axis, counted up to the first occupied cell or the
    // edge, times the cell size. Nothing for a block that does not lie on the board.
    PlaySpace playSpace(const BlockPlacement& block) const;

protected:
    Board() = default;

private:
    // The cells a block covers: its first cell and the step to the next one.
    struct Span {
        int x = 0;
        int y = 0;
        int dx = 0;
        int dy = 0;
        int length = 0;
    };
    // Empty cells in a row before and after a span.
    struct FreeCells {
        int back = 0;
        int forward = 0;
    };

    static Span spanOf(const BlockPlacement& block);
    bool isOnBoard(int x, int y) const { return x >= 0 && x < columns_ && y >= 0 && y < rows_; }
    bool isOnBoard(const Span& span) const;
    size_t indexOf(int x, int y) const { return static_cast<size_t>(x + columns_ * y); }
    FreeCells freeCellsAround(const Span& span) const;

    int columns_ = 0;
    int rows_ = 0;
    float cellWidth_ = 0;
    float cellHeight_ = 0;
    engine::Size contentSize_;
    std::vector<uint8_t> cells_;
};
