/*
 * Builds a small playable board under a row of animated sparkles. DemoScene::init first registers
 * the painted frames, then creates the board and the sparkles from them by name. DemoBoard handles
 * one drag at a time: touchBegan picks a block and remembers where it was grabbed, touchMoved
 * slides it along its longer side, and touchEnded snaps it to the grid and frees the board for the
 * next touch. dragged_ carries that state between the calls and is empty when nothing is held.
 */
#include "desktop/demo/DemoScene.h"

#include "desktop/demo/DemoArt.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using namespace engine;

namespace {

constexpr int kSnapActionTag = 1;
constexpr float kBoardSize = DemoScene::kCell * 6;

// The axis comes from the block's shape, not from a stored flag, so a block must be longer in the
// direction it slides.
bool isHorizontal(const Sprite* block)
{
    return block->getContentSize().width > block->getContentSize().height;
}

}  // namespace

DemoScene* DemoScene::create()
{
    auto* scene = new DemoScene();
    return createAutoreleased(scene, scene->init());
}

bool DemoScene::init()
{
    // The frames must be in the cache before any sprite below, or in DemoBoard::init, asks for one
    // by name.
    if (!Scene::init() || !addDemoFrames())
        return false;
    Size win = getContentSize();
    addChild(LayerColor::create(Color4B(28, 36, 62, 255)), -1);
    DemoBoard* board = DemoBoard::create();
    if (!board)
        return false;
    // Centred, then lowered by 20 to leave room for the sparkles: a 320 by 480 window puts the
    // 300-point board at (10, 70).
    board->setPosition((win.width - kBoardSize) / 2, (win.height - kBoardSize) / 2 - 20);
    addChild(board, 0, kBoardTag);

    const Color3B colours[] = {{255, 220, 120}, {140, 220, 255}, {255, 150, 200}, {170, 255, 170}, {255, 255, 255}};
    for (int i = 0; i < 5; ++i) {
        Sprite* sparkle = Sprite::createWithSpriteFrameName("demo-gem.png");
        if (!sparkle)
            return false;
        sparkle->setPosition(40 + i * 60.0f, win.height - 60);
        sparkle->setColor(colours[i]);
        sparkle->setScale(0.6f + 0.1f * i);
        sparkle->setBlendMode(i % 2 ? BlendMode::Additive : BlendMode::Normal);
        // Odd sparkles turn the opposite way to even ones, and each turn lasts a second longer
        // than the one before, so they do not move in step.
        sparkle->runAction(RepeatForever::create(RotateBy::create(3.0f + i, i % 2 ? -360.0f : 360.0f)));
        // The starting scale matters only for the first pulse; after that each one swings between
        // 1.2 and 0.7.
        sparkle->runAction(RepeatForever::create(Sequence::create(
            {EaseOut::create(ScaleTo::create(0.6f, 1.2f), 2.0f), EaseOut::create(ScaleTo::create(0.6f, 0.7f), 2.0f)})));
        // The colour two places on, wrapping round: sparkle 4 fades to colour 1 and back to its
        // own.
        const Color3B& next = colours[(i + 2) % 5];
        sparkle->runAction(RepeatForever::create(Sequence::create(
            {TintTo::create(1.5f, next.r, next.g, next.b), TintTo::create(1.5f, colours[i].r, colours[i].g, colours[i].b)})));
        addChild(sparkle, 1, kFirstSparkleTag + i);
    }
    return true;
}

DemoBoard* DemoBoard::create()
{
    auto* board = new DemoBoard();
    return createAutoreleased(board, board->init());
}

bool DemoBoard::init()
{
    if (!Layer::init())
        return false;
    setContentSize(Size(kBoardSize, kBoardSize));
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column) {
            Sprite* cell = Sprite::createWithSpriteFrameName("demo-cell.png");
            if (!cell)
                return false;
            // Rows count down from the top while y grows upward, so row 0 has its centre at y =
            // 275 and row 5 at y = 25.
            cell->setPosition((column + 0.5f) * DemoScene::kCell, kBoardSize - (row + 0.5f) * DemoScene::kCell);
            addChild(cell, -1);
        }
    int tag = DemoScene::kFirstBlockTag;
    addBlock("demo-red.png", 0, 2, true, tag++);
    addBlock("demo-block-h.png", 1, 0, true, tag++);
    addBlock("demo-block-v.png", 3, 1, false, tag++);
    addBlock("demo-block-v.png", 5, 3, false, tag++);
    addBlock("demo-block-h.png", 0, 5, true, tag++);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void DemoBoard::keyBackClicked()
{
    Director::shared()->end();
}

void DemoBoard::addBlock(const char* frame, int column, int row, bool horizontal, int tag)
{
    Sprite* block = Sprite::createWithSpriteFrameName(frame);
    if (!block)
        return;
    Size size = block->getContentSize();
    // The column and row name the block's top-left cell, while a position is its centre: a 100 by
    // 50 block at column 0, row 2 goes to (50, 175).
    block->setPosition(column * DemoScene::kCell + size.width / 2, kBoardSize - row * DemoScene::kCell - size.height / 2);
    addChild(block, horizontal ? 1 : 2, tag);
}

// Returning false leaves the touch unclaimed, which happens for a second finger during a drag and
// for a touch that hits no block.
bool DemoBoard::touchBegan(Touch* touch)
{
    if (dragged_)
        return false;
    Point local = convertTouchToNodeSpace(touch);
    const auto& children = getChildren();
    // Goes from the last child to the first, so where blocks overlap the later one in the list
    // wins. The tag test passes over the cells, which are sprites too.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* block = dynamic_cast<Sprite*>(it->get());
        if (!block || block->getTag() < DemoScene::kFirstBlockTag || !block->boundingBox().containsPoint(local))
            continue;
        // A block still settling from the last drag would go on moving under the finger.
        block->stopActionByTag(kSnapActionTag);
        dragged_ = block;
        // Keeps the grabbed spot under the finger: a block at x = 50 touched at x = 30 has an
        // offset of 20, so moving the finger to 80 asks for 100.
        grabOffset_ = block->getPosition() - local;
        block->runAction(ScaleTo::create(0.08f, 1.05f));
        return true;
    }
    return false;
}

void DemoBoard::touchMoved(Touch* touch)
{
    if (!dragged_)
        return;
    Point wanted = convertTouchToNodeSpace(touch) + grabOffset_;
    Size size = dragged_->getContentSize();
    Point p = dragged_->getPosition();
    // Only the coordinate along the block's axis changes, held so that the block stays on the
    // board: a width of 100 limits the centre to 50 through 250. Other blocks are not considered.
    if (isHorizontal(dragged_))
        p.x = std::clamp(wanted.x, size.width / 2, kBoardSize - size.width / 2);
    else
        p.y = std::clamp(wanted.y, size.height / 2, kBoardSize - size.height / 2);
    dragged_->setPosition(p);
}

void DemoBoard::touchEnded(Touch*)
{
    if (!dragged_)
        return;
    snap(dragged_);
    dragged_.reset();
}

void DemoBoard::snap(Sprite* block)
{
    Size size = block->getContentSize();
    Point p = block->getPosition();
    float cell = DemoScene::kCell;
    // Rounds the block's near edge rather than its centre, since a two-cell block has its centre
    // on a grid line. With width 100 and x = 138 the edge at 88 is 1.76 cells, rounds to 2, and
    // the centre becomes 150.
    if (isHorizontal(block))
        p.x = std::round((p.x - size.width / 2) / cell) * cell + size.width / 2;
    else
        p.y = std::round((p.y - size.height / 2) / cell) * cell + size.height / 2;
    Action* settle = Spawn::create({EaseOut::create(MoveTo::create(0.08f, p), 2.0f), ScaleTo::create(0.08f, 1.0f)});
    // The tag lets touchBegan stop this action if the block is grabbed again before it settles.
    settle->setTag(kSnapActionTag);
    block->runAction(settle);
}

}  // namespace desktop
