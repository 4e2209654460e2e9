#pragma once

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "puzzle/Block.h"
#include "puzzle/rules/Board.h"
#include "puzzle/rules/BoardString.h"
#include "puzzle/Puzzle.h"
#include "puzzle/support/BlockSheet.h"
#include "puzzle/support/FakePuzzleHost.h"
#include "puzzle/support/PuzzleDatabase.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"

#include <memory>
#include <set>
#include <string>

namespace puzzle_testing {

// The headless director with the test block sheet loaded and a 6 by 6 board of 300 by 300 units.
class BoardFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        sheet_ = writeBlockSheet(directory.path(), engine::Director::shared()->getContentScaleFactor(), omittedFrames());
        ASSERT_FALSE(sheet_.empty());
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet_));
        board = Board::create(6, 6);
        board->setContentSize(engine::Size(300, 300));
    }

    void TearDown() override
    {
        engine::Director::shared()->reset();
        releaseHeldObjects();
        board.reset();
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(sheet_);
        EngineFixture::TearDown();
    }

    // Frames the sheet leaves out.
    virtual std::set<std::string> omittedFrames() const { return {}; }
    // Drops what a derived fixture holds before the sheet's textures go.
    virtual void releaseHeldObjects() {}

    Block* makeBlock(int x, int y, bool horizontal, bool red, int length)
    {
        return Block::create(board, packBlockDescriptor(x, y, horizontal ? 1 : 0, red ? 1 : 0, length));
    }
    // Makes a block and writes it onto the board.
    Block* putBlock(int x, int y, bool horizontal, bool red, int length)
    {
        Block* block = makeBlock(x, y, horizontal, red, length);
        if (block)
            board->putBlock(block->placement());
        return block;
    }

    // A touch at a point of the design (points from the bottom-left), as the dispatcher receives it.
    static engine::RefPtr<engine::Touch> touchAt(engine::Point designPoint)
    {
        engine::RefPtr<engine::Touch> touch = engine::Touch::create(1);
        float scale = engine::Director::shared()->getFrameSize().width / engine::Director::shared()->getWinSize().width;
        float height = engine::Director::shared()->getWinSize().height;
        touch->setTouchInfo(engine::Point(designPoint.x * scale, (height - designPoint.y) * scale));
        return touch;
    }

    TempDirectory directory;
    engine::RefPtr<Board> board;

private:
    std::string sheet_;
};

// A puzzle on a running scene, at (10, 90) in the design, with a fake host and a real puzzle database.
class PuzzleFixture : public BoardFixture {
protected:
    static constexpr engine::Point kPuzzleOrigin{10, 90};

    void SetUp() override
    {
        BoardFixture::SetUp();
        database = std::make_unique<PuzzleDatabase>(directory.file("puzzles.db"));
        host = FakePuzzleHost::create(board, database->readOnly());
        puzzle = Puzzle::createWithGame(host, board, host);
        ASSERT_TRUE(puzzle);
        puzzle->setContentSize(engine::Size(300, 300));
        puzzle->setPosition(kPuzzleOrigin);
        scene = engine::Scene::create();
        scene->addChild(puzzle);
        engine::Director::shared()->runWithScene(scene);
        step();
    }

    void releaseHeldObjects() override
    {
        scene.reset();
        puzzle.reset();
        host.reset();
        finalizeStoredPuzzleStatement();
        database.reset();
    }

    // Loads a puzzle stored for the test as pack 0, puzzle 0.
    bool load(const std::string& boardText, int minmove = 7)
    {
        database->add(0, 0, minmove, boardText);
        return puzzle->loadPuzzle(0, 0);
    }

    // What a drag that ends in another cell does to the puzzle, the board and the host.
    void makeMove(Block* block, int x, int y)
    {
        puzzle->addMoveRecord(block->getTag(), block->getGridPos());
        ASSERT_TRUE(block->moveOnBoard(x, y));
        block->setGridPos(engine::Point(static_cast<float>(x), static_cast<float>(y)));
        host->setMoveCount(host->moveCount() + 1);
    }

    // Steps frames until no block moves (at most a second).
    void settle()
    {
        for (int frame = 0; frame < 60 && puzzle->isBlockMoving(); ++frame)
            step();
    }

    std::unique_ptr<PuzzleDatabase> database;
    engine::RefPtr<FakePuzzleHost> host;
    engine::RefPtr<Puzzle> puzzle;
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace puzzle_testing
