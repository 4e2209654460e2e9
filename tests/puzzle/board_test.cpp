/*
 * Checks the rules a board of cells keeps: which sizes it accepts, what code a block writes into
 * its cells, how far a block can slide, and what a move changes. Apart from the first test, which
 * makes its own boards, the tests share the fixture's 6 by 6 board of 300 by 300 points, so a cell
 * is 50 by 50 until a test resizes it. Blocks are put on the board first, then asked or moved
 * through their placement, and the cells are read back either as a grid or as the flat array.
 */
#include "puzzle/support/PuzzleFixture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace puzzle_testing {
namespace {

class BoardTest : public BoardFixture {
protected:
    // The cell codes row by row, top row first.
    std::vector<std::vector<int>> rows() const
    {
        // Goes through cellAt, so comparing this grid also checks the order of the column and row
        // arguments, which the flat array from cells() would not show.
        std::vector<std::vector<int>> result;
        for (int y = 0; y < board->getRows(); ++y) {
            result.emplace_back();
            for (int x = 0; x < board->getColumns(); ++x)
                result.back().push_back(board->cellAt(x, y));
        }
        return result;
    }
};

TEST(BoardDimensions, AcceptsOneToSixteenCellsPerSide)
{
    // Both ends of the range, 1 and 16, are tried together with the values just outside, 0 and 17,
    // on each side separately. A refused size gives a null board, so the size checks below run for
    // accepted sizes alone.
    for (auto [columns, rows, ok] : std::vector<std::tuple<int, int, bool>>{
             {6, 6, true}, {1, 1, true}, {16, 16, true}, {0, 6, false}, {6, 0, false}, {-1, 6, false}, {17, 6, false}, {6, 17, false}}) {
        engine::RefPtr<Board> board = Board::create(columns, rows);
        EXPECT_EQ(static_cast<bool>(board), ok) << columns << " x " << rows;
        if (board) {
            EXPECT_EQ(board->getGridSize(), columns * rows);
            EXPECT_EQ(board->cells(), std::vector<uint8_t>(static_cast<size_t>(columns * rows), Board::kEmpty));
        }
    }
    // There is no fixture around this test, so it drains the shared pool itself once the boards
    // are done with.
    engine::AutoreleasePool::shared().drain();
}

TEST_F(BoardTest, CellSizeKeepsTheFractionOfTheDivision)
{
    EXPECT_FLOAT_EQ(board->getCellWidth(), 50);
    EXPECT_FLOAT_EQ(board->getCellHeight(), 50);
    // 301 over 6 columns is 50.1667, where a whole-number division would give 50. The height, 240
    // over 6 rows, comes out even at 40.
    board->setContentSize(engine::Size(301, 240));
    EXPECT_FLOAT_EQ(board->getCellWidth(), 301.0f / 6);
    EXPECT_FLOAT_EQ(board->getCellHeight(), 40);
}

TEST_F(BoardTest, EveryKindOfBlockWritesItsCodeIntoTheCellsItCovers)
{
    putBlock(0, 0, false, false, 2);  // vertical 2: column 0, rows 0-1
    putBlock(4, 0, false, false, 3);  // vertical 3: column 4, rows 0-2
    putBlock(1, 0, true, false, 2);   // horizontal 2: row 0, columns 1-2
    putBlock(1, 4, true, false, 3);   // horizontal 3: row 4, columns 1-3
    putBlock(0, 2, true, true, 2);    // red: row 2, columns 0-1
    // The expected codes are 1 and 2 for vertical blocks of length 2 and 3, 3 and 4 for horizontal
    // ones, and 5 for the red block, which is horizontal but has a code of its own.
    EXPECT_EQ(rows(), (std::vector<std::vector<int>>{
                          {1, 3, 3, 0, 2, 0},
                          {1, 0, 0, 0, 2, 0},
                          {5, 5, 0, 0, 2, 0},
                          {0, 0, 0, 0, 0, 0},
                          {0, 4, 4, 4, 0, 0},
                          {0, 0, 0, 0, 0, 0},
                      }));
    // A vertical block of length 3 at (4, 0) covers entries 4, 10 and 16 of the array.
    for (size_t i : {4u, 10u, 16u})
        EXPECT_EQ(board->cells()[i], Board::kVertical3) << i;
}

TEST_F(BoardTest, BlocksThatLeaveTheBoardOrOverlapAreRefused)
{
    // Covers columns 5 and 6 of row 2. Column 6 does not exist, and in the row-by-row array its
    // index, 2 * 6 + 6 = 18, would be the first cell of row 3, so testing the index alone would
    // miss it.
    Block* overhanging = makeBlock(5, 2, true, false, 2);
    EXPECT_FALSE(board->canPutBlock(overhanging->placement()));
    EXPECT_FALSE(board->putBlock(overhanging->placement()));
    // Row 15 would start at index 90, far past the 36 entries.
    Block* belowTheBoard = makeBlock(0, 15, false, false, 2);
    EXPECT_FALSE(board->putBlock(belowTheBoard->placement()));
    EXPECT_EQ(board->cells(), std::vector<uint8_t>(36, Board::kEmpty));
    // A placement that does not fit on the board has no room either way, rather than a distance
    // counted from cells outside it.
    EXPECT_FLOAT_EQ(board->playSpace(overhanging->placement()).back, 0);
    EXPECT_FLOAT_EQ(board->playSpace(overhanging->placement()).forward, 0);

    // Takes columns 2 to 4 of row 2. The vertical candidates cover rows 0 to 2, so the one in
    // column 3 meets it at (3, 2) and the one in column 5 passes beside it.
    Block* placed = putBlock(2, 2, true, false, 3);
    ASSERT_TRUE(placed);
    EXPECT_FALSE(board->canPutBlock(makeBlock(3, 0, false, false, 3)->placement()));
    EXPECT_TRUE(board->canPutBlock(makeBlock(5, 0, false, false, 3)->placement()));
}

// The expected room is in points, not cells: back is toward column 0 or row 0, forward toward the
// last column or row.
struct PlaySpaceCase {
    const char* what;
    int x, y;
    bool horizontal;
    int length;
    std::vector<std::tuple<int, int, bool, int>> obstacles;  // x, y, horizontal, length
    float back, forward;
};

TEST_F(BoardTest, PlaySpaceCountsEmptyCellsUpToTheFirstObstacleOrTheEdge)
{
    // Cells are 50 wide and 40 high, so a vertical block that used the cell width would show.
    board->setContentSize(engine::Size(300, 240));
    // In the third case the block covers columns 4 and 5 of row 1 and the obstacle stands in
    // column 2. Column 3 alone counts, 1 * 50 = 50; the empty columns 0 and 1 behind the obstacle
    // do not. In the sixth case the block covers rows 1 and 2, which leaves one row above, 40, and
    // three below, 120.
    const std::vector<PlaySpaceCase> cases = {
        {"horizontal at the left edge", 0, 3, true, 2, {}, 0, 200},
        {"horizontal at the right edge", 3, 3, true, 3, {}, 150, 0},
        {"cells 0, 0, block, 0 to the left give one cell", 4, 1, true, 2, {{2, 0, false, 2}}, 50, 0},
        {"red block at column 3 reaches the edge and no further", 3, 2, true, 2, {{0, 2, true, 2}}, 50, 50},
        {"horizontal between two blocks", 2, 4, true, 2, {{0, 4, true, 2}, {4, 3, false, 2}}, 0, 0},
        {"vertical counts rows in cell heights", 2, 1, false, 2, {}, 40, 120},
        {"vertical stops at blocks above and below", 2, 2, false, 2, {{1, 0, true, 2}, {2, 5, true, 3}}, 40, 40},
        {"vertical of length 3 at the bottom edge", 5, 3, false, 3, {}, 120, 0},
    };
    for (const PlaySpaceCase& c : cases) {
        // The board is shared by the cases, so obstacles left from the last one would shorten the
        // next one's room.
        board->clear();
        for (auto [ox, oy, oh, ol] : c.obstacles)
            ASSERT_TRUE(putBlock(ox, oy, oh, false, ol)) << c.what;
        // The block is on the board when its room is measured, so its own cells must not count as
        // an obstacle.
        Block* block = putBlock(c.x, c.y, c.horizontal, false, c.length);
        ASSERT_TRUE(block) << c.what;
        PlaySpace space = board->playSpace(block->placement());
        EXPECT_FLOAT_EQ(space.back, c.back) << c.what;
        EXPECT_FLOAT_EQ(space.forward, c.forward) << c.what;
    }
}

TEST_F(BoardTest, MovingAHorizontalBlockCopiesItsCellsInEitherDirection)
{
    Block* block = putBlock(1, 4, true, false, 3);
    engine::Point spriteBefore = block->getPosition();

    EXPECT_TRUE(block->moveOnBoard(2, 0));  // y is ignored for a horizontal block
    EXPECT_EQ(rows()[4], (std::vector<int>{0, 0, 4, 4, 4, 0}));
    EXPECT_EQ(block->getGridPos(), engine::Point(2, 4));
    EXPECT_EQ(block->getPosition(), spriteBefore);  // the sprite is left to the caller

    // The old cells, columns 2 to 4, and the new ones, 1 to 3, overlap. Emptying the old cells
    // after writing the new ones would wipe columns 2 and 3.
    EXPECT_TRUE(block->moveOnBoard(1, 4));
    EXPECT_EQ(rows()[4], (std::vector<int>{0, 4, 4, 4, 0, 0}));
    EXPECT_TRUE(block->moveOnBoard(0, 4));
    EXPECT_EQ(rows()[4], (std::vector<int>{4, 4, 4, 0, 0, 0}));
    EXPECT_TRUE(block->moveOnBoard(3, 4));  // a slide longer than the block itself
    EXPECT_EQ(rows()[4], (std::vector<int>{0, 0, 0, 4, 4, 4}));
    EXPECT_EQ(block->getGridPos(), engine::Point(3, 4));
}

TEST_F(BoardTest, MovingAVerticalBlockUsesOnlyItsRow)
{
    Block* block = putBlock(3, 0, false, false, 2);
    EXPECT_TRUE(block->moveOnBoard(5, 1));  // x is ignored for a vertical block
    EXPECT_EQ(block->getGridPos(), engine::Point(3, 1));
    // From row 1 to row 4 the old and new cells do not touch, so rows 1 and 2 must be emptied and
    // rows 4 and 5 filled.
    EXPECT_TRUE(block->moveOnBoard(3, 4));
    std::vector<std::vector<int>> cells = rows();
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(cells[static_cast<size_t>(y)][3], y >= 4 ? 1 : 0) << "row " << y;
    EXPECT_TRUE(block->moveOnBoard(3, 3));
    EXPECT_EQ(rows()[5][3], 0);
    EXPECT_EQ(rows()[3][3], 1);
    EXPECT_EQ(rows()[4][3], 1);
}

TEST_F(BoardTest, AMoveThroughAnotherBlockOrOffTheBoardChangesNothing)
{
    Block* block = putBlock(0, 2, true, true, 2);
    putBlock(3, 1, false, false, 2);
    std::vector<uint8_t> before = board->cells();
    // The other block stands at (3, 2). Target 3 lands on it; target 4 would cover the free
    // columns 4 and 5 but has to pass through it; 5 and -1 leave the board. Each must be refused
    // before a cell or the grid position changes.
    for (int x : {3, 4, 5, -1}) {
        EXPECT_FALSE(block->moveOnBoard(x, 2)) << x;
        EXPECT_EQ(board->cells(), before) << x;
        EXPECT_EQ(block->getGridPos(), engine::Point(0, 2)) << x;
    }
    // Columns 1 and 2 are free, so the refusals above did not leave the block stuck.
    EXPECT_TRUE(block->moveOnBoard(1, 2));
}

TEST_F(BoardTest, ClearEmptiesEveryCellAndKeepsTheSizes)
{
    putBlock(0, 2, true, true, 2);
    putBlock(4, 0, false, false, 3);
    board->clear();
    EXPECT_EQ(board->cells(), std::vector<uint8_t>(36, Board::kEmpty));
    EXPECT_EQ(board->getGridSize(), 36);
    EXPECT_FLOAT_EQ(board->getCellWidth(), 50);
    EXPECT_FLOAT_EQ(board->getCellHeight(), 50);
    EXPECT_EQ(board->getContentSize(), engine::Size(300, 300));
}

}  // namespace
}  // namespace puzzle_testing
