/*
 * Plays hints through with simulated drags and checks what the puzzle shows at each point. A solve
 * yields a list of steps; for the current one, a single block carries an arrow toward its target
 * and is the one block that takes touches. A drag that ends on the target hands over to the next
 * step, while one that ends elsewhere turns the arrow if needed. Each drag also adds a record to
 * the hint history, which undo uses to tell moves made under the hint from earlier ones. The last
 * tests look at the arrow's animation alone, without a solve.
 */
#include "hint_guide_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace puzzle_testing {
namespace {

using Strings = std::vector<std::string>;

// Two vertical blocks stand in the red block's row; each must leave it before the red block slides
// out: three moves.
constexpr const char* kThreeMoves = "0,2,1,1,2 2,2,0,0,2 4,1,0,0,2 ";
// One vertical block to move down two cells, then the red block: 0x2182 first, then 0x0224.
constexpr const char* kTwoMoves = "0,2,1,1,2 2,1,0,0,2 1,0,1,0,2 2,5,1,0,2 ";
// The vertical block's step is two cells down, from row 1 to row 3, with room for one more below.
constexpr const char* kRoomPastTheTarget = "0,2,1,1,2 3,1,0,0,2 3,0,1,0,2 ";

class HintGuideTest : public HintGuideFixture {};

TEST_F(HintGuideTest, AThreeMoveSolutionGuidesThreeStepsAndTheRedBlockLeaves)
{
    loadBoard(kThreeMoves);
    startHint();
    ASSERT_EQ(puzzle->getSolver()->solution().size(), 3u);
    // Steps are counted down: a solution of three starts at index 2, and the last step has index
    // 0, which is why the index is still 0 at the end of the test.
    EXPECT_EQ(puzzle->getHintStepIndex(), 2);

    for (int stepShown = 0; stepShown < 3; ++stepShown) {
        SCOPED_TRACE(stepShown);
        // Asked for again on each pass, because finishing a step hands the hint to another block.
        Block* guided = hintBlock();
        ASSERT_TRUE(guided);
        engine::Node* arrow = arrowOn(guided);
        ASSERT_TRUE(arrow);
        // The arrow's tag is the base tag plus its direction, so the tag and the direction stored
        // in the block have to agree.
        EXPECT_EQ(arrow->getTag(), Block::kHintArrowTag + static_cast<int>(guided->getHintArrow()));
        EXPECT_EQ(guided->getHintTarget(), Puzzle::hintTargetOf(puzzle->getHintStepCode()));
        // Only the hint block can be dragged.
        for (int i = 0; i < puzzle->getBlockCount(); ++i)
            EXPECT_EQ(isRegistered(block(i)), block(i) == guided) << "block " << i;
        dragTo(guided, guided->getHintTarget());
        // After the third drag the red block is on its way out and no step follows, so the
        // handover is checked for the first two only.
        if (stepShown < 2) {
            EXPECT_EQ(arrowOn(guided), nullptr) << "a finished step takes its arrow away";
            EXPECT_NE(hintBlock(), guided);
        }
    }
    // The host is asked ten frames after the last drag. It must have heard of the solved puzzle
    // exactly once, and each drag counts as one move.
    step(10);
    EXPECT_EQ(host->solvedReports, 1);
    EXPECT_EQ(host->moves, 3);
    EXPECT_EQ(puzzle->getHintStepIndex(), 0);
}

TEST_F(HintGuideTest, ShortOfTheTargetTheStepStaysAndPastItTheArrowTurnsUntilTheTargetIsReached)
{
    loadBoard(kRoomPastTheTarget);
    startHint();
    Block* vertical = block(1);
    ASSERT_EQ(hintBlock(), vertical);
    ASSERT_EQ(vertical->getHintTarget(), engine::Point(3, 3));

    struct Move {
        const char* what;
        int rows;
        unsigned arrowAfter;
        bool stepDone;
    };
    // The block starts at row 1 and its target is row 3. One row down gives row 2, with the target
    // still below (8); two more give row 4, with the target above (4); one back up gives row 3 and
    // ends the step.
    const Move moves[] = {
        {"short of the target", 1, 8, false},
        {"past it", 2, 4, false},
        {"back onto it", -1, 0, true},
    };
    Strings records;
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        dragBy(vertical, 0, move.rows);
        // Every drag adds the moved block's tag, whether it falls short, goes past or finishes the
        // step, so the list grows by one on each pass.
        records.push_back("2001");
        EXPECT_EQ(puzzle->getHintHistory(), records);
        if (move.stepDone) {
            EXPECT_EQ(arrowOn(vertical), nullptr);
            // Once its step is done the block stops taking touches, and the hint moves on to the
            // red block.
            EXPECT_FALSE(isRegistered(vertical));
            EXPECT_EQ(hintBlock(), block(0));
            continue;
        }
        engine::Node* arrow = arrowOn(vertical);
        ASSERT_TRUE(arrow);
        EXPECT_EQ(arrow->getTag(), Block::kHintArrowTag + static_cast<int>(move.arrowAfter));
        EXPECT_EQ(vertical->getHintArrow(), move.arrowAfter);
        // One child means that the turned arrow replaced the old one instead of joining it.
        EXPECT_EQ(vertical->getChildrenCount(), 1u);
        EXPECT_EQ(hintBlock(), vertical);
    }
    EXPECT_EQ(host->moves, 3);
}

TEST_F(HintGuideTest, UndoOfACompletedStepGivesItBackWithTheArrowTowardTheTarget)
{
    // The vertical block covers rows 1 and 2 of column 2, with horizontal blocks in rows 0 and 5.
    // Row 3 is therefore the one place that clears the red block's way.
    loadBoard(kTwoMoves);
    startHint();
    Block* red = block(0);
    Block* vertical = block(1);
    dragBy(vertical, 0, 1);  // short
    dragBy(vertical, 0, 1);  // done: the red block's step
    ASSERT_EQ(hintBlock(), red);
    ASSERT_TRUE(arrowOn(red));

    puzzle->undoMove();
    // Gives the undone block time to slide back before its state is read.
    step(12);
    EXPECT_EQ(vertical->getGridPos(), engine::Point(2, 2));
    // The step index goes back up from 0 to 1, and the code of the first step returns with it.
    EXPECT_EQ(puzzle->getHintStepIndex(), 1);
    EXPECT_EQ(puzzle->getHintStepCode(), 0x2182u);
    EXPECT_EQ(hintBlock(), vertical);
    EXPECT_EQ(vertical->getHintTarget(), engine::Point(2, 3));
    ASSERT_TRUE(arrowOn(vertical));
    EXPECT_EQ(vertical->getHintArrow(), 8u) << "from row 2 the target lies below";
    EXPECT_EQ(arrowOn(red), nullptr);
    EXPECT_TRUE(isRegistered(vertical));
    for (int i = 0; i < puzzle->getBlockCount(); ++i)
        EXPECT_EQ(isRegistered(block(i)), block(i) == vertical) << "block " << i;
    // Two drags made two records, and the undo took one of them away.
    EXPECT_EQ(puzzle->getHintHistory(), Strings{"2001"});

    // The short move goes back too; the step stays with the vertical block.
    puzzle->undoMove();
    step(12);
    EXPECT_EQ(vertical->getGridPos(), engine::Point(2, 1));
    EXPECT_EQ(hintBlock(), vertical);
    EXPECT_EQ(vertical->getHintArrow(), 8u);
    EXPECT_TRUE(puzzle->getHintHistory().empty());
}

TEST_F(HintGuideTest, UndoTurnsTheArrowTowardTheTargetFromWhereTheBlockLandsAgain)
{
    loadBoard(kRoomPastTheTarget);
    startHint();
    Block* vertical = block(1);
    // Row 1 plus three is row 4, one past the target at row 3. The drag back up ends at row 1
    // again, so both drags jump over the target without finishing the step.
    dragBy(vertical, 0, 3);
    ASSERT_EQ(vertical->getHintArrow(), 4u) << "past the target the arrow points up";
    dragBy(vertical, 0, -3);
    ASSERT_EQ(vertical->getHintArrow(), 8u) << "above the target it points down again";

    puzzle->undoMove();
    step(12);
    // Undo brings the block back to row 4, the place before the last drag. The arrow must be
    // worked out from there and not kept from row 1, where it pointed down.
    EXPECT_EQ(vertical->getGridPos(), engine::Point(3, 4));
    EXPECT_EQ(vertical->getHintArrow(), 4u) << "back below the target";
    EXPECT_TRUE(arrowOn(vertical));
    EXPECT_EQ(hintBlock(), vertical);
    EXPECT_EQ(puzzle->getHintHistory(), Strings{"2001"});
}

TEST_F(HintGuideTest, UndoWithNoMoveSinceTheHintChangesNoHintState)
{
    loadBoard(kTwoMoves);
    // Moves the horizontal block in row 5 from column 2 to column 3. It enters the move history
    // but not the hint history, which is still empty when the undo comes.
    makeMove(block(3), 3, 5);  // a move made before the hint
    startHint();
    Block* guided = hintBlock();
    ASSERT_TRUE(guided);
    int index = puzzle->getHintStepIndex();
    uint32_t code = puzzle->getHintStepCode();

    puzzle->undoMove();
    step(12);
    // The undo takes back a move that was not made under the hint, so the step, its block and its
    // arrow must stay as they were.
    EXPECT_EQ(puzzle->getHintStepIndex(), index);
    EXPECT_EQ(puzzle->getHintStepCode(), code);
    EXPECT_EQ(hintBlock(), guided);
    EXPECT_TRUE(arrowOn(guided));
    EXPECT_TRUE(puzzle->getHintHistory().empty());
}

TEST_F(HintGuideTest, EndingTheGuideEnablesEveryBlockAndTakesTheArrowAway)
{
    loadBoard(kThreeMoves);
    startHint();
    Block* guided = hintBlock();
    ASSERT_TRUE(arrowOn(guided));
    // Drops the lines logged during loading and solving, so that those found below come from
    // ending the guide.
    logLines.clear();

    puzzle->deactivateHintGuide();
    EXPECT_FALSE(puzzle->isHintActive());
    EXPECT_TRUE(puzzle->areBlocksEnabled());
    EXPECT_EQ(arrowOn(guided), nullptr);
    for (int i = 0; i < puzzle->getBlockCount(); ++i) {
        EXPECT_TRUE(isRegistered(block(i))) << "block " << i;
        EXPECT_TRUE(logged("deactivateHintGuide() - Block: " + std::to_string(2000 + i) + " enabled: true"));
    }

    // Ending it again does nothing.
    logLines.clear();
    // The hint is already inactive, so the second call must return before it logs anything or
    // touches a block.
    puzzle->deactivateHintGuide();
    EXPECT_FALSE(logged("deactivateHintGuide()"));
}

TEST_F(HintGuideTest, TheArrowFadesInTravelsToTheEdgeWaitsAndFadesOutEveryFourAndAHalfSeconds)
{
    // A horizontal block of 100 by 50 and a vertical one of 50 by 100.
    loadBoard("0,0,1,0,2 5,0,0,0,2 ");
    // The arrow's cycle moves it only while a hint is active, so the flag is set by hand here in
    // place of a solve.
    puzzle->setHintActive(true);
    struct Case {
        int blockIndex;
        unsigned direction;
        engine::Point edge;  // the arrow's place after the travel, in the block's space
    };
    // The arrow stops with its outer end on the block's edge, half its length of 20 inside. For
    // the block 100 wide that is 10 on the left and 90 on the right; for the block 100 high it is
    // 90 at the top and 10 at the bottom, since y grows upward.
    const Case cases[] = {
        {0, 1, {10, 25}},
        {0, 2, {90, 25}},
        {1, 4, {25, 90}},
        {1, 8, {25, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Block* target = block(c.blockIndex);
        target->displayHintGuide(c.direction);
        engine::Node* arrow = target->getChildByTag(Block::kHintArrowTag + static_cast<int>(c.direction));
        ASSERT_TRUE(arrow);
        // The first two cases share a block, as do the last two, so the second arrow on each must
        // push out the first.
        EXPECT_EQ(target->getChildrenCount(), 1u) << "a new arrow replaces the old one";
        EXPECT_EQ(target->getHintArrow(), c.direction);
        engine::Point centre(target->getContentSize().width / 2, target->getContentSize().height / 2);
        EXPECT_EQ(arrow->getOpacity(), 0);
        EXPECT_EQ(arrow->getPosition(), centre);

        step(60);  // 1 s: faded in, not moved yet
        EXPECT_EQ(arrow->getOpacity(), 255);
        EXPECT_NEAR(arrow->getPositionX(), centre.x, 0.5f);
        EXPECT_NEAR(arrow->getPositionY(), centre.y, 0.5f);
        step(60);  // 2 s: at the edge
        EXPECT_NEAR(arrow->getPositionX(), c.edge.x, 0.5f);
        EXPECT_NEAR(arrow->getPositionY(), c.edge.y, 0.5f);
        step(90);  // 3.5 s: faded out
        EXPECT_EQ(arrow->getOpacity(), 0);
        step(60);  // 4.5 s and one frame: the next cycle starts at the centre
        // 60 + 60 + 90 + 60 frames make exactly 4.5 s. One more frame carries the action over the
        // boundary into the next cycle, where the arrow may already have begun to fade in, hence
        // an opacity below 10 and not exactly 0.
        step(1);
        EXPECT_NEAR(arrow->getPositionX(), centre.x, 0.5f);
        EXPECT_NEAR(arrow->getPositionY(), centre.y, 0.5f);
        EXPECT_LT(arrow->getOpacity(), 10);
    }

    // No arrow for a value that is no direction, and the shown one stays.
    block(0)->displayHintGuide(3);
    // Direction 2 is left from the second case above. The value 3 combines the bits of left and
    // right and is refused before the old arrow is removed.
    EXPECT_EQ(block(0)->getHintArrow(), 2u);
    EXPECT_TRUE(block(0)->getChildByTag(Block::kHintArrowTag + 2));
}

TEST_F(HintGuideTest, WithoutAnActiveHintTheCycleLeavesTheArrowWhereItIs)
{
    loadBoard("0,0,1,0,2 ");
    puzzle->setHintActive(true);
    block(0)->displayHintGuide(2);
    engine::Node* arrow = block(0)->getChildByTag(Block::kHintArrowTag + 2);
    ASSERT_TRUE(arrow);
    // A place and an opacity that the cycle would not set itself, so any reset shows.
    arrow->setPosition(3, 4);
    arrow->setOpacity(200);
    puzzle->setHintActive(false);
    block(0)->repositionHintGuide();
    EXPECT_EQ(arrow->getPosition(), engine::Point(3, 4));
    EXPECT_EQ(arrow->getOpacity(), 200);
    puzzle->setHintActive(true);
    block(0)->repositionHintGuide();
    // The centre of a block of 100 by 50, with the arrow invisible again: the start of a cycle.
    EXPECT_EQ(arrow->getPosition(), engine::Point(50, 25));
    EXPECT_EQ(arrow->getOpacity(), 0);
}

}  // namespace
}  // namespace puzzle_testing
