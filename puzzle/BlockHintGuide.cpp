/*
 * Shows an animated arrow on a block to tell the player which way to slide it. displayHintGuide
 * swaps the old arrow for a new child sprite and gives it an endless cycle, whose first step calls
 * back into repositionHintGuide on the block. The arrow's tag encodes its direction, which is how
 * an earlier arrow is found and removed.
 */
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "puzzle/Block.h"
#include "puzzle/Puzzle.h"
#include "puzzle/solver/BasicSolver.h"

namespace {

constexpr unsigned kDirections[] = {BasicSolver::kLeft, BasicSolver::kRight, BasicSolver::kUp, BasicSolver::kDown};

// From the block's centre to its edge on the arrow's side, for a block of size `block` and an arrow
// of size `arrow`.
engine::Point arrowTravel(unsigned direction, const engine::Size& block, const engine::Size& arrow)
{
    // Half the block less half the arrow, so the arrow stops with its outer side on the block's
    // edge: a block 100 wide and an arrow 30 wide give 50 - 15 = 35.
    float across = block.width * 0.5f - arrow.width * 0.5f;
    float along = block.height * 0.5f - arrow.height * 0.5f;
    switch (direction) {
    case BasicSolver::kLeft:
        return {-across, 0};
    case BasicSolver::kRight:
        return {across, 0};
    case BasicSolver::kUp:
        return {0, along};
    default:
        return {0, -along};
    }
}

}  // namespace

const char* Block::hintArrowFrame(unsigned direction)
{
    switch (direction) {
    case BasicSolver::kLeft:
        return "hintguide_left.png";
    case BasicSolver::kRight:
        return "hintguide_right.png";
    case BasicSolver::kUp:
        return "hintguide_up.png";
    case BasicSolver::kDown:
        return "hintguide_down.png";
    default:
        return nullptr;
    }
}

void Block::displayHintGuide(unsigned direction)
{
    // The frame lookup doubles as the check of the direction; an unknown value returns before the
    // current arrow is touched.
    const char* frame = hintArrowFrame(direction);
    if (!frame)
        return;
    for (unsigned shown : kDirections) {
        if (engine::Node* arrow = getChildByTag(kHintArrowTag + static_cast<int>(shown)))
            removeChild(arrow);
    }
    // Set before the sprite is created, so the direction is remembered even when its frame is
    // missing and no arrow appears.
    hintArrow_ = direction;
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(frame);
    if (!arrow) {
        engine::log("Block %d: no hint arrow frame '%s'", getTag(), frame);
        return;
    }
    const engine::Size& size = getContentSize();
    arrow->setOpacity(0);
    // Child positions count from the block's bottom-left corner, so half the size is its centre.
    arrow->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(arrow, 0, kHintArrowTag + static_cast<int>(direction));
    engine::Sequence* cycle = engine::Sequence::create({
        engine::CallFunc::create(this, &Block::repositionHintGuide),
        engine::FadeIn::create(1.0f),
        engine::MoveBy::create(1.0f, arrowTravel(direction, size, arrow->getContentSize())),
        engine::DelayTime::create(0.5f),
        engine::FadeOut::create(1.0f),
        engine::DelayTime::create(1.0f),
    });
    // Runs on the arrow, not on the block, so isBlockMoving does not take the hint animation for a
    // movement.
    arrow->runAction(engine::RepeatForever::create(cycle));
}

void Block::repositionHintGuide()
{
    Puzzle* owner = puzzle();
    if (!owner || !owner->isHintActive())
        return;
    const engine::Size& size = getContentSize();
    // MoveBy is relative: without this reset each cycle would start where the last one stopped and
    // drift off the block. It applies to every child, so anything else attached to the block would
    // be made transparent and centred too.
    for (const auto& child : getChildren()) {
        child->setOpacity(0);
        child->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}
