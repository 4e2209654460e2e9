#pragma once

#include "puzzle/support/PuzzleFixture.h"

#include "engine/finger.h"
#include "engine/sprites/SpriteFrame.h"

#include <chrono>
#include <string>
#include <thread>

namespace puzzle_testing {

// A puzzle on a running scene with the four hint arrow frames loaded, played with fingers. The
// horizontal arrows are 20 by 10 points, the vertical ones 10 by 20.
class HintGuideFixture : public PuzzleFixture {
protected:
    static constexpr unsigned kDirections[] = {1, 2, 4, 8};

    void SetUp() override
    {
        PuzzleFixture::SetUp();
        // The solver's worker logs as it ends, while the main thread may be logging too: only the
        // main thread's lines are kept, so that the test reads them without a race.
        std::thread::id mainThread = std::this_thread::get_id();
        engine::setLogSink([this, mainThread](const std::string& line) {
            if (std::this_thread::get_id() == mainThread)
                logLines.push_back(line);
        });
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        engine::SpriteFrame* blockFrame = cache.spriteFrameByName("b02000.png");
        ASSERT_TRUE(blockFrame);
        float scale = engine::Director::shared()->getContentScaleFactor();
        for (unsigned direction : kDirections) {
            bool horizontal = direction < 4;
            engine::Rect pixels(0, 0, (horizontal ? 20 : 10) * scale, (horizontal ? 10 : 20) * scale);
            cache.addSpriteFrame(engine::SpriteFrame::create(blockFrame->getTexture(), pixels),
                                 Block::hintArrowFrame(direction));
        }
    }

    void TearDown() override
    {
        for (unsigned direction : kDirections)
            engine::SpriteFrameCache::shared().removeSpriteFrameByName(Block::hintArrowFrame(direction));
        PuzzleFixture::TearDown();
    }

    // Empties the puzzle and loads a board string into it.
    void loadBoard(const std::string& boardText)
    {
        puzzle->removeAllChildren();
        database->add(0, nextPuzzle_, 7, boardText);
        ASSERT_TRUE(puzzle->loadPuzzle(nextPuzzle_++, 0));
    }

    Block* block(int index) const { return puzzle->blockWithTag(Puzzle::kFirstBlockTag + index); }
    Block* hintBlock() const { return puzzle->blockWithTag(puzzle->getHintBlockTag()); }

    // The arrow the block shows, or null; there is at most one.
    static engine::Node* arrowOn(const Block* target)
    {
        for (unsigned direction : kDirections)
            if (engine::Node* arrow = target->getChildByTag(Block::kHintArrowTag + static_cast<int>(direction)))
                return arrow;
        return nullptr;
    }

    bool isRegistered(Block* target) const
    {
        return engine::Director::shared()->getTouchDispatcher().isRegistered(target);
    }

    // Drags the block by whole cells (rows count down) and lets the snap finish.
    void dragBy(Block* target, int columns, int rows)
    {
        engine::Point start = target->getPosition() + kPuzzleOrigin;
        engine::Point end = start + engine::Point(50.0f * static_cast<float>(columns), -50.0f * static_cast<float>(rows));
        test_finger::Finger finger;
        finger.down(start);
        finger.move(end);
        finger.up(end);
        step(6);
    }
    // Drags the block onto the grid position.
    void dragTo(Block* target, const engine::Point& cell)
    {
        dragBy(target, static_cast<int>(cell.x - target->getGridPos().x), static_cast<int>(cell.y - target->getGridPos().y));
    }

    // Runs the frames of a threaded solve, then the pause before its first step.
    void finishSolve()
    {
        for (int frame = 0; frame < 600 && puzzle->getSolver()->isRunning(); ++frame)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step(40);
    }

    // Starts a hint on the puzzle as the game does and waits for its first step.
    void startHint()
    {
        // Freshly loaded blocks take touches on their own; the game's switch starts from on.
        puzzle->setIsTouchEnabled(true);
        puzzle->setIsTouchEnabled(false);
        puzzle->setHintActive(true);
        puzzle->solvePuzzle();
        finishSolve();
    }

private:
    int nextPuzzle_ = 0;
};

}  // namespace puzzle_testing
