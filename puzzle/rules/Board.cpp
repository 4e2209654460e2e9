/*
 * Keeps a grid of cell codes and works out where a block fits, how far it can slide and which
 * cells change when it does. Checks and changes first turn the placement into a span, a first cell
 * plus a one-cell step, so the same loops serve both axes. The grid needs its dimensions before
 * anything else, and playSpace measures zero until setContentSize has set the cell sizes.
 */
#include "puzzle/rules/Board.h"

#include "engine/base/Log.h"

#include <algorithm>

Board* Board::create(int columns, int rows)
{
    Board* board = new Board();
    return engine::createAutoreleased(board, board->initWithColumn(columns, rows));
}

bool Board::initWithColumn(int columns, int rows)
{
    if (columns < 1 || columns > kMaxDimension || rows < 1 || rows > kMaxDimension) {
        engine::log("Board: cannot make a board of %d columns and %d rows", columns, rows);
        return false;
    }
    columns_ = columns;
    rows_ = rows;
    cells_.assign(static_cast<size_t>(columns * rows), kEmpty);
    return true;
}

void Board::setContentSize(const engine::Size& size)
{
    contentSize_ = size;
    // Both divisions need the counts from initWithColumn, so that has to succeed first.
    cellWidth_ = size.width / static_cast<float>(columns_);
    cellHeight_ = size.height / static_cast<float>(rows_);
}

void Board::clear()
{
    std::fill(cells_.begin(), cells_.end(), kEmpty);
}

uint8_t Board::cellAt(int x, int y) const
{
    return isOnBoard(x, y) ? cells_[indexOf(x, y)] : kEmpty;
}

uint8_t Board::cellCodeFor(const BlockPlacement& block)
{
    if (block.red)
        return kRed;
    if (block.horizontal)
        return block.length == 3 ? kHorizontal3 : kHorizontal2;
    return block.length == 3 ? kVertical3 : kVertical2;
}

Board::Span Board::spanOf(const BlockPlacement& block)
{
    Span span;
    span.x = block.x;
    span.y = block.y;
    // Exactly one of the two steps is 1, so the walks in freeCellsAround keep moving and end at
    // the board's edge at the latest.
    span.dx = block.horizontal ? 1 : 0;
    span.dy = block.horizontal ? 0 : 1;
    span.length = block.length;
    return span;
}

bool Board::isOnBoard(const Span& span) const
{
    // The cells lie on a straight line, so testing both ends covers those between; a length of 0
    // would put the far end before the first cell.
    return span.length >= 1 && isOnBoard(span.x, span.y) &&
           isOnBoard(span.x + span.dx * (span.length - 1), span.y + span.dy * (span.length - 1));
}

Board::FreeCells Board::freeCellsAround(const Span& span) const
{
    FreeCells free;
    // In a row of 6 columns, a block of length 2 at x = 2 starts this walk at column 1 and the
    // next at column 4; if only column 4 is taken, back is 2 and forward 0.
    for (int x = span.x - span.dx, y = span.y - span.dy; isOnBoard(x, y) && cells_[indexOf(x, y)] == kEmpty;
         x -= span.dx, y -= span.dy)
        ++free.back;
    for (int x = span.x + span.dx * span.length, y = span.y + span.dy * span.length;
         isOnBoard(x, y) && cells_[indexOf(x, y)] == kEmpty; x += span.dx, y += span.dy)
        ++free.forward;
    return free;
}

bool Board::canPutBlock(const BlockPlacement& block) const
{
    Span span = spanOf(block);
    if (!isOnBoard(span))
        return false;
    for (int i = 0; i < span.length; ++i)
        if (cells_[indexOf(span.x + span.dx * i, span.y + span.dy * i)] != kEmpty)
            return false;
    return true;
}

bool Board::putBlock(const BlockPlacement& block)
{
    Span span = spanOf(block);
    // Only the edges are tested here and occupied cells are overwritten, so a caller that must not
    // overlap asks canPutBlock first.
    if (!isOnBoard(span)) {
        engine::log("Board: block at (%d, %d) of length %d does not lie on the board", span.x, span.y, span.length);
        return false;
    }
    uint8_t code = cellCodeFor(block);
    for (int i = 0; i < span.length; ++i)
        cells_[indexOf(span.x + span.dx * i, span.y + span.dy * i)] = code;
    return true;
}

bool Board::moveBlock(BlockPlacement& block, int x, int y)
{
    Span span = spanOf(block);
    if (!isOnBoard(span)) {
        engine::log("Board: block at (%d, %d) of length %d does not lie on the board", span.x, span.y, span.length);
        return false;
    }
    bool horizontal = span.dx != 0;
    int distance = horizontal ? x - span.x : y - span.y;
    FreeCells free = freeCellsAround(span);
    if (distance < -free.back || distance > free.forward) {
        engine::log("Board: block at (%d, %d) cannot slide by %d cells", span.x, span.y, distance);
        return false;
    }
    int moveX = span.dx * distance;
    int moveY = span.dy * distance;
    // Moving toward higher indices copies from the far end back, otherwise from the first cell on, so
    // that overlapping old and new cells are copied correctly.
    bool fromFarEnd = distance > 0;
    for (int step = 0; step < span.length; ++step) {
        // A block of length 2 at column 1 moving by 1 visits i = 1, then 0: column 2 goes to 3,
        // then 1 to 2.
        int i = fromFarEnd ? span.length - 1 - step : step;
        size_t from = indexOf(span.x + span.dx * i, span.y + span.dy * i);
        size_t to = indexOf(span.x + span.dx * i + moveX, span.y + span.dy * i + moveY);
        // Only a distance of 0 gives equal indices; without the skip, the clearing below would
        // erase the block where it stands.
        if (from == to)
            continue;
        cells_[to] = cells_[from];
        cells_[from] = kEmpty;
    }
    if (horizontal)
        block.x = x;
    else
        block.y = y;
    return true;
}

PlaySpace Board::playSpace(const BlockPlacement& block) const
{
    Span span = spanOf(block);
    if (!isOnBoard(span))
        return {};
    FreeCells free = freeCellsAround(span);
    float cell = span.dx != 0 ? cellWidth_ : cellHeight_;
    PlaySpace space;
    for (int i = 0; i < free.back; ++i)
        space.back += cell;
    for (int i = 0; i < free.forward; ++i)
        space.forward += cell;
    return space;
}
