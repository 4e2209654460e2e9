/*
 * Turns drags, key slides, undo and redo into moves of one block. Sprite position and gridPos_ are
 * separate: a drag shifts just the sprite, while gridPos_ and the board stay at the starting cell
 * until touchEndedHandler rounds the sprite to a cell and asks the board for it. Finger and keys
 * share one path: touchBegan or beginKeySlide sets the reference point, dragTo clamps the travel,
 * finishDrag settles it. Drags and redos both end in recordMove, which keeps history, hint and
 * counters in step. Tagged actions animate the sprite and hold off new input through
 * isBlockMoving.
 */
#include "puzzle/Block.h"

#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"
#include "puzzle/Puzzle.h"
#include "puzzle/solver/BasicSolver.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Descriptor bits from the lowest: two for length, one for red, one for horizontal, four for row,
// four for column. 0x02E is therefore length 2, red, horizontal, row 2, column 0.
int lengthOf(unsigned descriptor) { return static_cast<int>(descriptor & 0x3u); }
bool isRedIn(unsigned descriptor) { return (descriptor >> 2 & 0x1u) != 0; }
bool isHorizontalIn(unsigned descriptor) { return (descriptor >> 3 & 0x1u) != 0; }
engine::Point startOf(unsigned descriptor)
{
    return {static_cast<float>(descriptor >> 8 & 0xFu), static_cast<float>(descriptor >> 4 & 0xFu)};
}

}  // namespace

Block* Block::create(Board* board, unsigned descriptor)
{
    Block* block = new Block();
    return engine::createAutoreleased(block, block->initWithBoard(board, descriptor));
}

std::string Block::frameNameForDescriptor(unsigned descriptor)
{
    std::array<char, 16> name{};
    // The order is length, red, horizontal, so descriptor 0x02E gives b02110.png.
    std::snprintf(name.data(), name.size(), "b%d%d%d%d0.png", 0, lengthOf(descriptor), isRedIn(descriptor) ? 1 : 0,
                  isHorizontalIn(descriptor) ? 1 : 0);
    return name.data();
}

bool Block::initWithBoard(Board* board, unsigned descriptor)
{
    if (!board || !initWithSpriteFrameName(frameNameForDescriptor(descriptor)))
        return false;
    length_ = lengthOf(descriptor);
    descriptor_ = descriptor;
    board_ = board;
    horizontal_ = isHorizontalIn(descriptor);
    red_ = isRedIn(descriptor);
    dragging_ = false;
    // Has to follow the assignments above, because screenPosition reads board_, horizontal_ and
    // length_.
    setGridPos(startOf(descriptor));
    touchEnabled_ = false;
    return true;
}

void Block::setGridPos(const engine::Point& gridPos)
{
    gridPos_ = gridPos;
    setPosition(screenPosition());
}

engine::Point Block::screenPosition() const
{
    // Whole-number arithmetic throughout; lockAtExit repeats the horizontal formula, so keep the
    // two alike. With 50-point cells and a board 300 high, a horizontal block of length 3 at
    // column 1, row 2 is centred on x = 75 + 50 = 125 and y = 300 - (25 + 100) = 175.
    int w = static_cast<int>(board_->getCellWidth());
    int h = static_cast<int>(board_->getCellHeight());
    int boardHeight = static_cast<int>(board_->getContentSize().height);
    int column = static_cast<int>(gridPos_.x);
    int row = static_cast<int>(gridPos_.y);
    int x = horizontal_ ? (w * length_) / 2 + w * column : w / 2 + w * column;
    int y = horizontal_ ? boardHeight - (h / 2 + h * row) : boardHeight - ((h * length_) / 2 + h * row);
    return {static_cast<float>(x), static_cast<float>(y)};
}

BlockPlacement Block::placement() const
{
    return {static_cast<int>(gridPos_.x), static_cast<int>(gridPos_.y), horizontal_, red_, length_};
}

bool Block::moveOnBoard(int x, int y)
{
    // The board works on this copy, so a refused slide leaves gridPos_ untouched. Afterwards just
    // the coordinate along the block's axis is taken over.
    BlockPlacement moved = placement();
    if (!board_->moveBlock(moved, x, y))
        return false;
    if (horizontal_)
        setGridPosX(moved.x);
    else
        setGridPosY(moved.y);
    return true;
}

engine::Rect Block::rect() const
{
    const engine::Size& size = getContentSize();
    return {-size.width / 2, -size.height / 2, size.width, size.height};
}

bool Block::containsTouchLocation(const engine::Touch* touch) const
{
    return rect().containsPoint(convertTouchToNodeSpaceAR(touch));
}

void Block::setIsTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_)
        return;
    // Stored before the drag is finished below: followHintGuide may call this method again with
    // false, and that inner call then returns at the check above.
    touchEnabled_ = enabled;
    engine::TouchDispatcher& dispatcher = engine::Director::shared()->getTouchDispatcher();
    if (enabled) {
        dispatcher.addTargetedDelegate(this, 0, true);
        return;
    }
    dispatcher.removeDelegate(this);
    // The dispatcher sends nothing more for the touch, so the drag ends here or never.
    if (dragging_)
        finishDrag();
}

bool Block::isBlockMoving() const
{
    if (dragging_)
        return true;
    for (int tag : {kSnapActionTag, kUndoActionTag, kRestartActionTag, kLeaveActionTag})
        if (getActionByTag(tag))
            return true;
    return false;
}

Puzzle* Block::puzzle() const
{
    return dynamic_cast<Puzzle*>(getParent());
}

void Block::runMovement(float duration, int tag)
{
    // Runs from wherever the sprite is to its cell. After a drag that is a visible snap; after
    // setGridPos the sprite is already there, and the action merely keeps the block counted as
    // moving for its duration.
    engine::MoveTo* move = engine::MoveTo::create(duration, screenPosition());
    move->setTag(tag);
    runAction(move);
}

void Block::resetPosition()
{
    engine::Point start = startOf(descriptor_);
    if (gridPos_ != start) {
        setGridPos(start);
        runMovement(kRestartDuration, kRestartActionTag);
    }
    // Done even for a block that has not moved, since the board needs the cells of every block
    // written again.
    board_->putBlock(placement());
}

void Block::undoMoveWithPosition(int x, int y)
{
    engine::Point target(static_cast<float>(x), static_cast<float>(y));
    if (isBlockMoving() || gridPos_ == target)
        return;
    if (!moveOnBoard(x, y))
        return;
    // moveOnBoard has changed the grid coordinate but not the sprite; this puts the sprite on the
    // cell. No move is recorded or counted for an undo.
    setGridPos(target);
    runMovement(kUndoDuration, kUndoActionTag);
}

bool Block::redoMove(int x, int y)
{
    Puzzle* owner = puzzle();
    // Copied now because moveOnBoard overwrites gridPos_, and the history needs the cell the move
    // started from.
    engine::Point start = gridPos_;
    engine::Point target(static_cast<float>(x), static_cast<float>(y));
    // moveOnBoard stands last because it changes the board: it must run only once the other
    // conditions have passed.
    if (!owner || isBlockMoving() || start == target || !moveOnBoard(x, y))
        return false;
    setGridPos(target);
    // Unlike the end of a drag, this leaves the redo history alone, so further moves can still be
    // redone.
    recordMove(*owner, start);
    runMovement(kUndoDuration, kUndoActionTag);
    return true;
}

void Block::onEnter()
{
    Sprite::onEnter();
    setIsTouchEnabled(true);
}

void Block::onExit()
{
    // A block leaving the stage drops its drag: nothing of it is counted.
    dragging_ = false;
    setIsTouchEnabled(false);
    Sprite::onExit();
}

void Block::cleanup()
{
    // With the flag cleared first, setIsTouchEnabled does not settle the unfinished drag as a
    // move. When touch is already off, that call does nothing.
    dragging_ = false;
    setIsTouchEnabled(false);
    Sprite::cleanup();
}

bool Block::touchBegan(engine::Touch* touch)
{
    if (dragging_ || !containsTouchLocation(touch))
        return false;
    Puzzle* owner = puzzle();
    if (!owner || owner->isBlockMoving())
        return false;
    dragging_ = true;
    touchStart_ = touch->getLocation();
    // Keeps the grip: the sprite follows the finger at this distance instead of jumping its centre
    // under it.
    dragOffset_ = getPosition() - touchStart_;
    return true;
}

void Block::touchMoved(engine::Touch* touch)
{
    Puzzle* owner = puzzle();
    // Once the red block has locked, the finger no longer steers, so it cannot pull against the
    // lock action.
    if (!dragging_ || !owner || owner->isSolved())
        return;
    dragTo(touch->getLocation());
}

bool Block::beginKeySlide()
{
    if (dragging_ || !touchEnabled_ || !isVisible())
        return false;
    Puzzle* owner = puzzle();
    if (!owner || owner->isBlockMoving())
        return false;
    dragging_ = true;
    // The sprite's own centre plays the finger, hence the zero offset; dragTo then works as it
    // does for a touch.
    touchStart_ = getPosition();
    dragOffset_ = engine::Point();
    return true;
}

void Block::keySlide(int cells)
{
    Puzzle* owner = puzzle();
    if (!dragging_ || !owner || owner->isSolved())
        return;
    // Positive cells mean right or down, and down is negative y on screen.
    engine::Point step = horizontal_ ? engine::Point(board_->getCellWidth(), 0) : engine::Point(0, -board_->getCellHeight());
    dragTo(getPosition() + step * static_cast<float>(cells));
}

void Block::dragTo(engine::Point finger)
{
    Puzzle* owner = puzzle();
    // gridPos_ does not change during a drag, so the room is measured from the starting cell on
    // each call. That is why the travel is clamped against touchStart_ and not against the last
    // position.
    PlaySpace space = board_->playSpace(placement());
    if (horizontal_) {
        // Example: with touchStart_.x at 200 and 100 of room behind, a finger at 60 is held at
        // 100, and the sprite stands at 100 plus the offset.
        float x = finger.x;
        if (touchStart_.x - x > space.back)
            x = touchStart_.x - space.back;
        else if (x - touchStart_.x > space.forward)
            x = touchStart_.x + space.forward;
        setPosition(x + dragOffset_.x, getPositionY());
    } else {
        // Design y grows upward while rows count down: back is the room above the block.
        float y = finger.y;
        if (y - touchStart_.y > space.back)
            y = touchStart_.y + space.back;
        else if (touchStart_.y - y > space.forward)
            y = touchStart_.y - space.forward;
        setPosition(getPositionX(), y + dragOffset_.y);
    }
    // On six columns of 50 points, a red block of length 2 locks from x = 225: its left edge is at
    // 175, which is 3.5 cells and rounds to column 4, and 4 + 2 reaches 6.
    if (red_ && owner && nearestCell(getPosition()) + length_ >= board_->getColumns())
        lockAtExit(*owner);
}

void Block::touchEnded(engine::Touch*)
{
    if (!dragging_)
        return;
    finishDrag();
    // A drag ended through setIsTouchEnabled calls finishDrag directly and so bypasses this menu
    // switch.
    if (Puzzle* owner = puzzle(); owner && owner->getGame())
        owner->getGame()->enableMenuList(true);
}

void Block::touchCancelled(engine::Touch* touch)
{
    touchEnded(touch);
}

void Block::finishDrag()
{
    // Cleared first: the end of the drag may switch this block off, which must not end it again.
    dragging_ = false;
    touchEndedHandler();
}

int Block::nearestCell(const engine::Point& position) const
{
    int cell = static_cast<int>(horizontal_ ? board_->getCellWidth() : board_->getCellHeight());
    // A cell size of zero would divide by zero below, so the block is taken to be where the grid
    // says.
    if (cell <= 0)
        return static_cast<int>(horizontal_ ? gridPos_.x : gridPos_.y);
    // How far the block's first cell lies from the left or the top edge.
    int halfLength = (cell * length_) / 2;
    int boardHeight = static_cast<int>(board_->getContentSize().height);
    float offset = horizontal_ ? position.x - static_cast<float>(halfLength)
                               : static_cast<float>(boardHeight - halfLength) - position.y;
    // Adding a half before floor rounds to the nearest cell, with exact halves going right or
    // down. With 50-point cells and length 2, x = 176 gives offset 126, 2.52 cells, column 3.
    return static_cast<int>(std::floor(offset / static_cast<float>(cell) + 0.5f));
}

void Block::lockAtExit(Puzzle& owner)
{
    int w = static_cast<int>(board_->getCellWidth());
    int column = nearestCell(getPosition());
    stopAllActions();
    // The centre screenPosition would give for this column. gridPos_ is still the old cell here;
    // touchEndedHandler updates it when the drag ends.
    engine::Point lastColumn(static_cast<float>(w * column + (w * length_) / 2), getPositionY());
    engine::MoveTo* lock = engine::MoveTo::create(kSnapDuration, lastColumn);
    lock->setTag(kSnapActionTag);
    runAction(lock);
    owner.setSolved(true);
}

void Block::touchEndedHandler()
{
    Puzzle* owner = puzzle();
    if (!owner)
        return;
    PuzzleListener* game = owner->getGame();
    engine::Point start = gridPos_;
    // Only the coordinate along the axis is replaced, so a block cannot change its row or column
    // sideways.
    engine::Point nearest = start;
    (horizontal_ ? nearest.x : nearest.y) = static_cast<float>(nearestCell(getPosition()));
    // If the board refuses, gridPos_ keeps the old cell and the snap below carries the sprite back
    // to it.
    if (nearest != start &&
        moveOnBoard(static_cast<int>(nearest.x), static_cast<int>(nearest.y))) {
        // A fresh move makes the undone ones obsolete; cleared before the new move is recorded.
        owner->clearRedoHistory();
        recordMove(*owner, start);
    }
    // Ends a lock that is still running, so that it does not compete with the snap or the leave
    // action started next.
    stopAllActions();
    if (owner->isSolved()) {
        if (game)
            game->stopTimer();
        leaveBoard();
    } else {
        runMovement(kSnapDuration, kSnapActionTag);
    }
}

void Block::recordMove(Puzzle& owner, const engine::Point& start)
{
    // Expects gridPos_ to hold the new cell already, because followHintGuide compares it with the
    // hint target.
    owner.addMoveRecord(getTag(), start);
    if (owner.isHintActive())
        followHintGuide(owner);
    countMove(owner);
}

void Block::countMove(Puzzle& owner)
{
    if (PuzzleListener* game = owner.getGame()) {
        game->setMoveCount(game->moveCount() + 1);
        game->updateMoveCount();
    }
    PuzzleServices& services = owner.getServices();
    services.playSound(kMoveSound);
    // Raised before it is read below, so the move that brings the statistic to the threshold
    // already reports the achievement.
    services.increaseValueForStat(kMovesStat);
    if (services.valueForStat(kMovesStat) >= kMoveTheWorldMoves)
        services.updateAchievement(kMoveTheWorldAchievement, 100.0, true);
}

void Block::leaveBoard()
{
    // Far enough to clear its own length and half a cell more: length 2 with 50-point cells
    // travels 125 to the right.
    engine::Point exit(getPositionX() + (static_cast<float>(length_) + 0.5f) * board_->getCellWidth(), getPositionY());
    engine::MoveTo* move = engine::MoveTo::create(kLeaveDuration, exit);
    move->setTag(kLeaveActionTag);
    engine::Sequence* leave = engine::Sequence::create({move, engine::CallFunc::create(this, &Block::hideBlock),
                                                        engine::CallFunc::create(this, &Block::reportPuzzleSolved)});
    // The sequence is what runs on the block, so it carries the tag that keeps the block moving.
    leave->setTag(kLeaveActionTag);
    runAction(leave);
}

void Block::reportPuzzleSolved()
{
    // Runs as the last step of the leave sequence, after the block is hidden, so puzzle and
    // listener are looked up again at that moment.
    if (Puzzle* owner = puzzle(); owner && owner->getGame())
        owner->getGame()->puzzleSolved();
}

void Block::followHintGuide(Puzzle& owner)
{
    // While a hint is active each counted move adds one hint record: -1 for a block other than the
    // hinted one, otherwise the block's tag.
    if (getTag() != owner.getHintBlockTag()) {
        owner.addHintRecord(-1);
        return;
    }
    if (gridPos_ == hintTarget_) {
        removeAllChildren();
        // The drag flag is already clear by now, so switching touch off cannot settle the same
        // drag twice.
        setIsTouchEnabled(false);
        owner.hintStepDidMove();
    } else {
        reverseHintArrowIfPastTarget();
    }
    owner.addHintRecord(getTag());
}

void Block::reverseHintArrowIfPastTarget()
{
    // Rows count downwards, so an up arrow has overshot when the row is smaller than the target's:
    // at row 0 with target row 1 the arrow turns to down.
    unsigned reversed = hintArrow_;
    if (hintArrow_ == BasicSolver::kUp && gridPos_.y < hintTarget_.y)
        reversed = BasicSolver::kDown;
    else if (hintArrow_ == BasicSolver::kDown && gridPos_.y > hintTarget_.y)
        reversed = BasicSolver::kUp;
    else if (hintArrow_ == BasicSolver::kLeft && gridPos_.x < hintTarget_.x)
        reversed = BasicSolver::kRight;
    else if (hintArrow_ == BasicSolver::kRight && gridPos_.x > hintTarget_.x)
        reversed = BasicSolver::kLeft;
    // An arrow that still points the right way is left alone, since displaying it again would
    // restart its animation.
    if (reversed != hintArrow_)
        displayHintGuide(reversed);
}
