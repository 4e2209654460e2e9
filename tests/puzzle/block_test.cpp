/*
 * Checks a block on a board with no puzzle around it: its frame, place and touch area, its
 * registration for touches, and what reset and undo do to it. A block's move has to agree in three
 * places, the cells of the board, the grid position and the sprite; the tests set one up with
 * moveOnBoard for the cells and setGridPos for the other two. Reset and undo put the block in
 * place at once, and the action they start keeps it counted as moving for a while. The
 * registration tests count references, because the dispatcher holds one on a registered block.
 */
#include "puzzle/support/PuzzleFixture.h"

#include "engine/actions/ActionInterval.h"
#include "engine/nodes/Layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace puzzle_testing {
namespace {

// Blocks on a node placed like the puzzle, (10, 90) in the design, on a running scene.
class BlockTest : public BoardFixture {
protected:
    // The base fixture is set up first. One frame is run after runWithScene, so that the tests
    // begin with the parent on a running scene, where an added block registers for touches
    // straight away.
    void SetUp() override
    {
        BoardFixture::SetUp();
        scene = engine::Scene::create();
        parent = engine::Node::create();
        parent->setContentSize(engine::Size(300, 300));
        parent->setPosition(engine::Point(10, 90));
        scene->addChild(parent);
        engine::Director::shared()->runWithScene(scene);
        step();
    }

    // Lets go of the node and the scene. Otherwise these members would hold them until the fixture
    // object is destroyed, which GoogleTest does after TearDown.
    void releaseHeldObjects() override
    {
        parent.reset();
        scene.reset();
    }

    // A block on the board and on the stage.
    Block* placeBlock(int x, int y, bool horizontal, bool red, int length)
    {
        // If no block could be made, nothing is added to the stage and the caller gets the null.
        Block* block = putBlock(x, y, horizontal, red, length);
        if (block)
            parent->addChild(block);
        return block;
    }

    bool isRegistered(Block* block)
    {
        return engine::Director::shared()->getTouchDispatcher().isRegistered(block);
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Node> parent;
};

// After "b0" the name has the length, the red flag and the horizontal flag, then a 0: a red
// horizontal block of length 2 is b02110. The table lists horizontal before red, the other way
// round. Column 5 and row 4 in the descriptor must leave no trace in the name.
TEST(BlockFrameName, FollowsLengthRedAndHorizontalFlags)
{
    struct Case {
        int horizontal, red, length;
        const char* frame;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 2, "b02000.png"},
                                           {0, 0, 3, "b03000.png"},
                                           {1, 0, 2, "b02010.png"},
                                           {1, 0, 3, "b03010.png"},
                                           {1, 1, 2, "b02110.png"},
                                           {0, 1, 3, "b03100.png"},
                                           {1, 0, 1, "b01010.png"}})
        EXPECT_EQ(Block::frameNameForDescriptor(packBlockDescriptor(5, 4, c.horizontal, c.red, c.length)), c.frame);
}

// One row of the placement table. The position is the centre of the sprite, measured from the
// board's lower left corner.
struct PlacementCase {
    const char* what;
    engine::Size board;
    int x, y;
    bool horizontal, red;
    int length;
    engine::Point position;
};

// Cells and their halves are cut to whole units. On a 310 board a cell is 51, so a horizontal
// block of length 3 at column 1, row 0 has x = 51 + 153 / 2 = 51 + 76 = 127 and y = 310 - 25 =
// 285. Rows count from the top: on a 240 high board cells are 40 high, and an upright length 3 at
// row 1 has y = 240 - 40 - 60 = 140.
TEST_F(BlockTest, StandsWhereItsGridPositionSaysInWholeBoardUnits)
{
    const std::vector<PlacementCase> cases = {
        {"horizontal 2 at column 0, row 2", {300, 300}, 0, 2, true, false, 2, {50, 175}},
        {"horizontal 3 at the bottom right", {300, 300}, 3, 5, true, false, 3, {225, 25}},
        {"red block at the exit", {300, 300}, 4, 2, true, true, 2, {250, 175}},
        {"vertical 2 at the top left", {300, 300}, 0, 0, false, false, 2, {25, 250}},
        {"vertical 3 at column 4", {300, 300}, 4, 0, false, false, 3, {225, 225}},
        {"cell 51.67 wide counts as 51; halves truncate", {310, 310}, 1, 0, true, false, 3, {127, 285}},
        {"vertical on 51-unit cells", {310, 310}, 1, 1, false, false, 3, {76, 183}},
        {"rows use the cell height", {300, 240}, 1, 1, false, false, 3, {75, 140}},
        {"a 41-unit cell has a half of 20", {300, 250}, 0, 0, true, false, 2, {50, 230}},
    };
    for (const PlacementCase& c : cases) {
        // The board gets its size before the block is made, so that the block is placed with the
        // cells of this case.
        board->setContentSize(c.board);
        Block* block = makeBlock(c.x, c.y, c.horizontal, c.red, c.length);
        ASSERT_TRUE(block) << c.what;
        EXPECT_EQ(block->getPosition(), c.position) << c.what;
        EXPECT_EQ(block->screenPosition(), c.position) << c.what;
        EXPECT_EQ(block->getGridPos(), engine::Point(static_cast<float>(c.x), static_cast<float>(c.y))) << c.what;
        EXPECT_EQ(block->isHorizontal(), c.horizontal) << c.what;
        EXPECT_EQ(block->isRed(), c.red) << c.what;
        EXPECT_EQ(block->getLength(), c.length) << c.what;
        EXPECT_EQ(block->getBoard(), board.get()) << c.what;
        EXPECT_FALSE(block->isTouchEnabled()) << c.what;
        EXPECT_FALSE(block->isBlockMoving()) << c.what;
    }
}

TEST_F(BlockTest, FrameSizeIsFiftyPointsPerCellAndTheTouchAreaIsCentred)
{
    Block* block = makeBlock(0, 2, true, false, 2);
    EXPECT_EQ(block->getContentSize(), engine::Size(100, 50));
    // The rectangle is given around the block's own centre, so it begins at minus half the size:
    // (-50, -25) for 100 by 50.
    EXPECT_EQ(block->rect(), engine::Rect(-50, -25, 100, 50));
    EXPECT_EQ(makeBlock(0, 0, false, false, 3)->rect(), engine::Rect(-25, -75, 50, 150));
}

TEST_F(BlockTest, TouchAreaIsTheSpriteRectangleInTheWorld)
{
    // Horizontal 2 at column 0, row 2: centre (50, 175) in the puzzle, (60, 265) in the design.
    Block* block = placeBlock(0, 2, true, false, 2);
    struct Case {
        engine::Point design;
        bool inside;
    };
    // The area runs from 10 to 110 across and from 240 to 290 up. Its corners still count as
    // inside, and one point beyond an edge is outside.
    for (const Case& c : std::vector<Case>{{{60, 265}, true},
                                           {{10, 240}, true},
                                           {{110, 290}, true},
                                           {{9, 265}, false},
                                           {{111, 265}, false},
                                           {{60, 291}, false},
                                           {{60, 239}, false},
                                           {{160, 265}, false}})
        EXPECT_EQ(block->containsTouchLocation(touchAt(c.design)), c.inside) << c.design.x << ", " << c.design.y;
}

// After the single setters the grid position is (3, 4) while the sprite still stands at (50, 175).
// Calling setGridPos with the same values must move it all the same, to x = 150 + 50 and y = 300 -
// 200 - 25, so it may not return early when nothing seems to change.
TEST_F(BlockTest, SetGridPosMovesTheSpriteButSingleCoordinatesDoNot)
{
    Block* block = makeBlock(0, 2, true, false, 2);
    block->setGridPosX(3);
    block->setGridPosY(4);
    EXPECT_EQ(block->getGridPos(), engine::Point(3, 4));
    EXPECT_EQ(block->getPosition(), engine::Point(50, 175));
    block->setGridPos(engine::Point(3, 4));
    EXPECT_EQ(block->getPosition(), engine::Point(200, 75));
}

TEST_F(BlockTest, RegistersForTouchesWhileOnTheStage)
{
    engine::RefPtr<Block> block = makeBlock(0, 2, true, false, 2);
    // Taken as the base count, so that the checks below rest on differences and not on how many
    // references exist at this point.
    uint32_t offStage = block->retainCount();
    EXPECT_FALSE(isRegistered(block));

    parent->addChild(block);
    EXPECT_TRUE(block->isTouchEnabled());
    EXPECT_TRUE(isRegistered(block));
    EXPECT_EQ(block->retainCount(), offStage + 2);  // the parent and the dispatcher

    // Enabling input a second time must not register the block twice, which would show as one more
    // reference.
    block->setIsTouchEnabled(true);
    EXPECT_EQ(block->retainCount(), offStage + 2);
    block->setIsTouchEnabled(false);
    EXPECT_FALSE(isRegistered(block));
    EXPECT_EQ(block->retainCount(), offStage + 1);
    block->setIsTouchEnabled(true);

    // Input is on again at this point, so it is the removal itself that has to switch it off and
    // give back the dispatcher's reference.
    block->removeFromParent();
    EXPECT_FALSE(block->isTouchEnabled());
    EXPECT_FALSE(isRegistered(block));
    EXPECT_EQ(block->retainCount(), offStage);
}

// This parent is not on the running scene, so the block never enters the stage and cannot count on
// leaving it to be unregistered. Without another way the dispatcher would go on holding the block
// and offering it touches.
TEST_F(BlockTest, ABlockRemovedWithoutEverEnteringTheStageLetsGoOfTheDispatcher)
{
    engine::RefPtr<engine::Node> offStage = engine::Node::create();
    engine::RefPtr<Block> block = makeBlock(0, 2, true, false, 2);
    offStage->addChild(block);
    block->setIsTouchEnabled(true);
    ASSERT_TRUE(isRegistered(block));
    offStage->removeAllChildren();
    EXPECT_FALSE(isRegistered(block));
}

TEST_F(BlockTest, ABlockOutsideAPuzzleClaimsNoTouchSoTouchesReachWhatLiesBelow)
{
    // A block that belongs to no puzzle lets a layer below it (a higher priority number) have the touch.
    struct Receiver : engine::Layer {
        static Receiver* create()
        {
            Receiver* layer = new Receiver();
            return engine::createAutoreleased(layer, layer->init());
        }
        // The comma operator counts the call first and then returns true to claim the touch.
        bool touchBegan(engine::Touch*) override { return ++began, true; }
        int began = 0;
    };
    engine::RefPtr<Receiver> below = Receiver::create();
    engine::Director::shared()->getTouchDispatcher().addTargetedDelegate(below.get(), 10, true);
    placeBlock(0, 2, true, false, 2);
    // The point is the centre of the block placed above, so the block is hit and has to decline
    // the touch for the layer to get it.
    engine::RefPtr<engine::Touch> touch = touchAt({60, 265});
    engine::Director::shared()->getTouchDispatcher().touchesBegan({touch.get()});
    EXPECT_EQ(below->began, 1);
    // The layer was registered by hand, so it is also taken out by hand before the test lets go of
    // it.
    engine::Director::shared()->getTouchDispatcher().removeDelegate(below.get());
}

TEST_F(BlockTest, CountsAsMovingWhileAMovementActionRuns)
{
    // Runs from one tag below the movement range to one above. The range from snap to leave has to
    // stay unbroken, as the test takes each tag in between for a movement.
    for (int tag = Block::kSnapActionTag - 1; tag <= Block::kLeaveActionTag + 1; ++tag) {
        Block* block = placeBlock(0, 0, false, false, 2);
        engine::DelayTime* delay = engine::DelayTime::create(0.1f);
        delay->setTag(tag);
        block->runAction(delay);
        bool movement = tag >= Block::kSnapActionTag && tag <= Block::kLeaveActionTag;
        EXPECT_EQ(block->isBlockMoving(), movement) << tag;
        // Six frames cover the delay of 0.1 s, after which no tag may leave the block counted as
        // moving.
        step(6);
        EXPECT_FALSE(block->isBlockMoving()) << tag;
        block->removeFromParent();
    }
}

TEST_F(BlockTest, ResetOfAMovedBlockPutsItBackAtOnceAndStaysMovingForTheRestart)
{
    Block* block = placeBlock(1, 2, true, false, 3);
    ASSERT_TRUE(block->moveOnBoard(3, 2));
    block->setGridPos(engine::Point(3, 2));
    // The board is emptied so that the cells checked below must come from resetPosition: columns 1
    // to 3 are filled and column 4, part of the moved place, stays empty.
    board->clear();

    block->resetPosition();
    EXPECT_EQ(block->getGridPos(), engine::Point(1, 2));
    EXPECT_EQ(block->getPosition(), engine::Point(125, 175));
    EXPECT_NE(block->getActionByTag(Block::kRestartActionTag), nullptr);
    EXPECT_EQ(board->cellAt(1, 2), Board::kHorizontal3);
    EXPECT_EQ(board->cellAt(3, 2), Board::kHorizontal3);
    EXPECT_EQ(board->cellAt(4, 2), Board::kEmpty);

    step(8);  // 0.133 s
    EXPECT_TRUE(block->isBlockMoving());
    step(1);  // 0.15 s
    EXPECT_FALSE(block->isBlockMoving());
    EXPECT_EQ(block->getPosition(), engine::Point(125, 175));
}

// With the block already on its starting cell there is nothing to put back, so no action starts
// and the block is free at once. Its cells must still be written, because the board was emptied
// before.
TEST_F(BlockTest, ResetOfABlockThatNeverMovedOnlyWritesItOntoTheBoard)
{
    Block* block = placeBlock(4, 0, false, false, 3);
    board->clear();
    block->resetPosition();
    EXPECT_EQ(block->numberOfRunningActions(), 0u);
    EXPECT_FALSE(block->isBlockMoving());
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(board->cellAt(4, y), Board::kVertical3);
}

TEST_F(BlockTest, UndoMovesBoardAndSpriteAndRunsTheUndoAction)
{
    Block* block = placeBlock(2, 1, false, false, 2);
    // The cells and the grid position are changed by separate calls, and both are needed before
    // undo finds a complete move to take back.
    ASSERT_TRUE(block->moveOnBoard(2, 3));
    block->setGridPos(engine::Point(2, 3));

    block->undoMoveWithPosition(2, 1);
    EXPECT_EQ(block->getGridPos(), engine::Point(2, 1));
    EXPECT_EQ(block->getPosition(), engine::Point(125, 200));
    EXPECT_EQ(board->cellAt(2, 1), Board::kVertical2);
    EXPECT_EQ(board->cellAt(2, 2), Board::kVertical2);
    EXPECT_EQ(board->cellAt(2, 3), Board::kEmpty);
    EXPECT_NE(block->getActionByTag(Block::kUndoActionTag), nullptr);

    // While the undo action runs, another undo does nothing.
    block->undoMoveWithPosition(2, 4);
    EXPECT_EQ(block->getGridPos(), engine::Point(2, 1));
    step(9);
    EXPECT_FALSE(block->isBlockMoving());

    // Undo to where the block stands does nothing either.
    block->undoMoveWithPosition(2, 1);
    EXPECT_FALSE(block->isBlockMoving());
}

// The target cells 4 and 5 are free, but the vertical block covers column 3 of row 2, so the way
// there is barred. The refusal has to come before anything is changed: cells, grid position and
// sprite stay, and no action starts.
TEST_F(BlockTest, UndoThroughAnotherBlockIsRefusedAndLeavesEverythingInPlace)
{
    Block* block = placeBlock(0, 2, true, true, 2);
    placeBlock(3, 1, false, false, 2);
    std::vector<uint8_t> before = board->cells();
    block->undoMoveWithPosition(4, 2);
    EXPECT_EQ(block->getGridPos(), engine::Point(0, 2));
    EXPECT_EQ(block->getPosition(), engine::Point(50, 175));
    EXPECT_EQ(board->cells(), before);
    EXPECT_FALSE(block->isBlockMoving());
}

TEST_F(BlockTest, HideBlockMakesItInvisible)
{
    Block* block = placeBlock(0, 2, true, true, 2);
    block->hideBlock();
    EXPECT_FALSE(block->isVisible());
}

// Leaves out the frame of the horizontal, not red block of length 3, while the other frames stay
// available.
class BlockWithoutFrameTest : public BoardFixture {
protected:
    std::set<std::string> omittedFrames() const override { return {"b03010.png"}; }
};

TEST_F(BlockWithoutFrameTest, IsNotMadeWhenItsFrameIsMissing)
{
    EXPECT_EQ(makeBlock(0, 0, true, false, 3), nullptr);
    EXPECT_TRUE(logged("b03010.png"));
    EXPECT_NE(makeBlock(0, 0, true, false, 2), nullptr);
    // The frame for this descriptor exists, as the line above shows, so here the null first
    // argument is what makes create return null.
    EXPECT_EQ(Block::create(nullptr, packBlockDescriptor(0, 0, 1, 0, 2)), nullptr);
}

}  // namespace
}  // namespace puzzle_testing
