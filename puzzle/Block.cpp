#include "puzzle/Block.h"

#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "puzzle/Board.h"

#include <array>
#include <cstdio>

namespace {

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
    int w = static_cast<int>(board_->getCellWidth());
    int h = static_cast<int>(board_->getCellHeight());
    int boardHeight = static_cast<int>(board_->getContentSize().height);
    int column = static_cast<int>(gridPos_.x);
    int row = static_cast<int>(gridPos_.y);
    int x = horizontal_ ? (w * length_) / 2 + w * column : w / 2 + w * column;
    int y = horizontal_ ? boardHeight - (h / 2 + h * row) : boardHeight - ((h * length_) / 2 + h * row);
    return {static_cast<float>(x), static_cast<float>(y)};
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
    touchEnabled_ = enabled;
    engine::TouchDispatcher& dispatcher = engine::Director::shared()->getTouchDispatcher();
    if (enabled)
        dispatcher.addTargetedDelegate(this, 0, true);
    else
        dispatcher.removeDelegate(this);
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

void Block::runMovement(float duration, int tag)
{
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
    board_->putBlock(this);
}

void Block::undoMoveWithPosition(int x, int y)
{
    engine::Point target(static_cast<float>(x), static_cast<float>(y));
    if (isBlockMoving() || gridPos_ == target)
        return;
    if (!board_->moveBlock(this, x, y))
        return;
    setGridPos(target);
    runMovement(kUndoDuration, kUndoActionTag);
}

void Block::onEnter()
{
    Sprite::onEnter();
    setIsTouchEnabled(true);
}

void Block::onExit()
{
    setIsTouchEnabled(false);
    Sprite::onExit();
}

void Block::cleanup()
{
    setIsTouchEnabled(false);
    Sprite::cleanup();
}

bool Block::touchBegan(engine::Touch* touch)
{
    return false;
}
