/*
 * Covers a puzzle from its stored text to play without a solver. A board string is decoded into
 * packed descriptors, and each becomes a block with the next free tag, unless its frame is missing
 * or its cells are taken. Moves are kept as records of the block's tag and its old position, which
 * undo and restart use to put blocks back. Touch switching applies to all blocks, or to one while
 * a hint is active. The host counts moves, sounds and updates, so the tests can also tell when
 * nothing should have happened.
 */
#include "puzzle/support/PuzzleFixture.h"

#include "engine/actions/ActionTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace puzzle_testing {
namespace {

// Builds the expected value with the game's own packing function, so most cases check the parsing
// alone. The case named packing writes the bits out: 5,4,1,0,3 is column 5, row 4 and length 3 as
// 0x543, plus 0x8 for horizontal.
uint32_t descriptor(int x, int y, int horizontal, int red, int length)
{
    return packBlockDescriptor(x, y, horizontal, red, length);
}

struct DecodeCase {
    const char* what;
    std::string text;
    std::vector<uint32_t> descriptors;
};

TEST(BoardString, DecodesEntriesAsTheGameStoresThem)
{
    // A space completes an entry and a comma completes a number, so text after the last space is
    // lost. Only the first seven characters of a number are kept: 00000005 becomes seven zeros and
    // reads as 0. Letters and carriage returns take up places as well, but the value is read from
    // the leading digits, so 1x gives 1.
    const std::vector<DecodeCase> cases = {
        {"one entry", "0,2,1,1,2 ", {descriptor(0, 2, 1, 1, 2)}},
        {"packing", "5,4,1,0,3 ", {0x543u | 0x8u}},
        {"several entries", "0,2,1,1,2 4,0,0,0,3 ", {descriptor(0, 2, 1, 1, 2), descriptor(4, 0, 0, 0, 3)}},
        {"no trailing space loses the last entry", "0,2,1,1,2 4,0,0,0,3", {descriptor(0, 2, 1, 1, 2)}},
        {"a newline ends the board", "0,2,1,1,2 \n4,0,0,0,3 ", {descriptor(0, 2, 1, 1, 2)}},
        {"a newline first leaves nothing", "\n0,2,1,1,2 ", {}},
        {"six numbers keep the first five", "0,2,1,1,2,9 ", {descriptor(0, 2, 1, 1, 2)}},
        {"missing numbers are 0", "3,4 ", {descriptor(3, 4, 0, 0, 0)}},
        {"empty numbers are 0", ",,,, ", {0u}},
        {"a lone space is an entry of zeros", " ", {0u}},
        {"empty text", "", {}},
        {"an eighth character is dropped", "00000005,2,1,1,2 ", {descriptor(0, 2, 1, 1, 2)}},
        {"a long number keeps its first seven characters", "1,12345678,0,0,2 ", {descriptor(1, 1234567, 0, 0, 2)}},
        {"dropped characters do not reach the next number", "12345678,2,1,1,2 ", {descriptor(1234567, 2, 1, 1, 2)}},
        {"other characters are part of the number", "1x,2,1,1,2\r ", {descriptor(1, 2, 1, 1, 2)}},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(decodeBoardString(c.text), c.descriptors) << c.what;
}

TEST(BoardString, ANumberFarLongerThanTheBufferIsCutAndNothingOverruns)
{
    // The first entry starts with 100000 nines, the second is 5000 sevens with no commas. Each is
    // cut to seven digits, and the numbers the second entry lacks are 0.
    std::string text(100000, '9');
    text.append(",2,1,1,2 ").append(5000, '7').append(" ");
    EXPECT_EQ(decodeBoardString(text),
              (std::vector<uint32_t>{descriptor(9999999, 2, 1, 1, 2), descriptor(7777777, 0, 0, 0, 0)}));
}

// A red block, a vertical block of length 3 and a horizontal block of length 3.
constexpr const char* kThreeBlocks = "0,2,1,1,2 4,0,0,0,3 1,4,1,0,3 ";

class PuzzleTest : public PuzzleFixture {
protected:
    std::vector<int> blockTags() const
    {
        std::vector<int> tags;
        // Tags are listed in the order of the children. Children that are not blocks, such as a
        // waiting panel, are passed over.
        for (const auto& child : puzzle->getChildren())
            if (dynamic_cast<Block*>(child.get()))
                tags.push_back(child->getTag());
        return tags;
    }
    Block* block(int index) const { return puzzle->blockWithTag(Puzzle::kFirstBlockTag + index); }
    size_t countLogged(const std::string& part) const
    {
        size_t count = 0;
        for (const std::string& line : logLines)
            count += line.find(part) != std::string::npos;
        return count;
    }
};

TEST_F(PuzzleTest, LoadingPlacesTheBlocksOfTheBoardStringInOrder)
{
    // Set beforehand so that the check below shows loading clears it.
    puzzle->setSolved(true);
    ASSERT_TRUE(load(kThreeBlocks, 11));
    EXPECT_EQ(blockTags(), (std::vector<int>{2000, 2001, 2002}));
    EXPECT_EQ(puzzle->getBlockCount(), 3);
    EXPECT_EQ(puzzle->getMinimumMoves(), 11);
    EXPECT_FALSE(puzzle->isSolved());

    EXPECT_TRUE(block(0)->isRed());
    // Positions are block centres with y growing upward, while rows count down from the top. The
    // red block, 100 by 50 at column 0 and row 2, has its centre at x = 50 and y = 300 - 2 * 50 -
    // 25 = 175.
    EXPECT_EQ(block(0)->getPosition(), engine::Point(50, 175));
    EXPECT_EQ(block(1)->getGridPos(), engine::Point(4, 0));
    // Length 3 makes the block 150 high, so from row 0 its centre lies at 300 - 75 = 225.
    EXPECT_EQ(block(1)->getPosition(), engine::Point(225, 225));
    EXPECT_EQ(block(2)->getPosition(), engine::Point(125, 75));
    EXPECT_EQ(block(2)->getDescriptor(), descriptor(1, 4, 1, 0, 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(block(i)->getZOrder(), 0);
        EXPECT_TRUE(block(i)->isTouchEnabled()) << "blocks take touches once they are on the stage";
    }

    std::vector<uint8_t> cells(36, Board::kEmpty);
    // The index of a cell is row * 6 + column: the red block at row 2 starts at 12, and the
    // horizontal one at row 4, column 1 starts at 25.
    cells[12] = cells[13] = Board::kRed;
    cells[4] = cells[10] = cells[16] = Board::kVertical3;
    cells[25] = cells[26] = cells[27] = Board::kHorizontal3;
    EXPECT_EQ(board->cells(), cells);
}

TEST_F(PuzzleTest, LoadsByPackAndPuzzleNumber)
{
    // The database takes the pack first and the puzzle second, while loadPuzzle takes the puzzle
    // first. The two rows have these numbers swapped, so mixing them up would load the wrong board
    // instead of failing.
    database->add(1, 0, 3, "0,2,1,1,2 ");
    database->add(0, 1, 4, "3,2,1,1,2 ");
    ASSERT_TRUE(puzzle->loadPuzzle(1, 0));
    EXPECT_EQ(puzzle->getPuzzleNumber(), 1);
    EXPECT_EQ(puzzle->getPackNumber(), 0);
    EXPECT_EQ(puzzle->getMinimumMoves(), 4);
    EXPECT_EQ(block(0)->getGridPos(), engine::Point(3, 2));
}

TEST_F(PuzzleTest, APuzzleTheDatabaseLacksLoadsNothingAndKeepsTheLoadedNumbers)
{
    database->add(2, 7, 9, kThreeBlocks);
    ASSERT_TRUE(puzzle->loadPuzzle(7, 2));
    // Leaves a move in the history, which must be gone after the failed loads.
    makeMove(block(0), 2, 2);
    puzzle->removeAllChildren();

    // One call misses by the puzzle number, the other by the pack number. Neither may change the
    // numbers or the minimum of moves kept from the last puzzle that loaded.
    EXPECT_FALSE(puzzle->loadPuzzle(8, 2));
    EXPECT_FALSE(puzzle->loadPuzzle(7, 3));
    EXPECT_EQ(puzzle->getChildrenCount(), 0u);
    EXPECT_TRUE(puzzle->getMoveHistory().empty());
    EXPECT_EQ(puzzle->getPuzzleNumber(), 7);
    EXPECT_EQ(puzzle->getPackNumber(), 2);
    EXPECT_EQ(puzzle->getMinimumMoves(), 9);

    // The shared statement was reset: the stored puzzle loads again.
    EXPECT_TRUE(puzzle->loadPuzzle(7, 2));
    EXPECT_EQ(puzzle->getBlockCount(), 3);
}

TEST_F(PuzzleTest, BoardStringEdgeCasesReachTheBoard)
{
    struct Case {
        const char* what;
        const char* board;
        // Skipped entries have no place in this list, so it also shows which entries of the text
        // survived.
        std::vector<engine::Point> positions;  // grid positions of the blocks made, in tag order
    };
    const std::vector<Case> cases = {
        {"no trailing space loses the last block", "0,2,1,1,2 4,0,0,0,3", {{0, 2}}},
        {"entries after a newline are ignored", "0,2,1,1,2 \n4,0,0,0,3 ", {{0, 2}}},
        {"a sixth number is dropped", "0,2,1,1,2,1 4,0,0,0,3 ", {{0, 2}, {4, 0}}},
        {"no complete entry, no blocks", "0,2,1,1,2", {}},
        {"an eight-character column keeps seven", "00000004,0,0,0,3 ", {{0, 0}}},
        {"a block off the board is skipped", "5,0,1,0,2 4,0,0,0,3 ", {{4, 0}}},
        {"a block on another's cells is skipped", "0,2,1,1,2 1,0,0,0,3 4,0,0,0,3 ", {{0, 2}, {4, 0}}},
        {"an empty entry has no frame and is skipped", "0,2,1,1,2  4,0,0,0,3 ", {{0, 2}, {4, 0}}},
    };
    // Each case is stored under its own number, counting from 1. That is how the log lines at the
    // end name the cases: puzzles 6, 7 and 8 are the last three.
    int number = 0;
    for (const Case& c : cases) {
        puzzle->removeAllChildren();
        database->add(0, ++number, 1, c.board);
        // Loading succeeds even when no block comes out of the text; a skipped block or an empty
        // board is not a failure.
        ASSERT_TRUE(puzzle->loadPuzzle(number, 0)) << c.what;
        std::vector<engine::Point> positions;
        for (int tag : blockTags())
            positions.push_back(puzzle->blockWithTag(tag)->getGridPos());
        EXPECT_EQ(positions, c.positions) << c.what;
        // The count is of blocks made, not of entries read, and the tags run on from 2000 without
        // a gap where an entry was skipped.
        EXPECT_EQ(blockTags().size(), static_cast<size_t>(puzzle->getBlockCount())) << c.what;
        if (!c.positions.empty()) {
            EXPECT_EQ(blockTags().back(), 2000 + puzzle->getBlockCount() - 1) << c.what << ": tags without gaps";
        }
    }
    // The number in the message is the descriptor in decimal. For 5,0,1,0,2 it is 5 * 256 + 8 + 2
    // = 1290; this block would cover column 6.
    EXPECT_TRUE(logged("Puzzle: block 1290 of puzzle 6 of pack 0 skipped: its cells are not free on the board"));
    // 1 * 256 + 3 = 259: the vertical block covers rows 0 to 2 of column 1 and meets the red block
    // at (1, 2).
    EXPECT_TRUE(logged("Puzzle: block 259 of puzzle 7 of pack 0 skipped: its cells are not free on the board"));
    // Two spaces in a row enclose an empty entry, which decodes to 0. The frame is looked up by
    // kind and length, and there is none for length 0.
    EXPECT_TRUE(logged("Puzzle: block 0 of puzzle 8 of pack 0 skipped: no sprite frame 'b00000.png'"));
}

TEST_F(PuzzleTest, StatementThatCannotBePreparedIsLoggedAndLoadsNothing)
{
    // A database without the puzzles table, so preparing the query fails while opening the
    // database works.
    PuzzleDatabase bare(directory.file("bare.db"), false);
    engine::RefPtr<FakePuzzleHost> bareHost = FakePuzzleHost::create(board, bare.readOnly());
    engine::RefPtr<Puzzle> barePuzzle = Puzzle::createWithGame(bareHost, board, bareHost);
    ASSERT_TRUE(barePuzzle) << "initialisation goes on without the statement";
    EXPECT_FALSE(barePuzzle->loadPuzzle(0, 0));
    EXPECT_TRUE(logged("ERROR: Failed to prepare statement with message 'no such table: puzzles'."));

    // Here the host has no database at all. That is reported through the same message, with a text
    // of its own in place of the database's.
    engine::RefPtr<FakePuzzleHost> noDatabase = FakePuzzleHost::create(board, nullptr);
    engine::RefPtr<Puzzle> orphan = Puzzle::createWithGame(noDatabase, board, noDatabase);
    EXPECT_FALSE(orphan->loadPuzzle(0, 0));
    EXPECT_TRUE(logged("ERROR: Failed to prepare statement with message 'no puzzle database'."));

    // The puzzle of the real database prepares the statement again for itself.
    EXPECT_TRUE(load(kThreeBlocks));
    // These two puzzles were never put on a scene that would clean them up, so the test does it
    // while their hosts still exist.
    barePuzzle->cleanup();
    orphan->cleanup();
}

TEST_F(PuzzleTest, StateStringWritesEveryBlockByKindFromItsGridPosition)
{
    // The string has one character for each cell, row by row: X for red, B and C for vertical
    // blocks of length 2 and 3, 2 and 3 for horizontal ones, and a dot for empty. The red block at
    // column 4 of row 2 therefore fills characters 2 * 6 + 4 = 16 and 17.
    ASSERT_TRUE(load("4,2,1,1,2 0,0,0,0,2 1,0,0,0,3 2,0,1,0,2 2,1,1,0,2 1,5,1,0,3 "));
    std::string state = puzzle->puzzleString();
    EXPECT_EQ(state,
              "BC22.."
              "BC22.."
              ".C..XX"
              "......"
              "......"
              ".333..");
    EXPECT_EQ(state[16], 'X');
    EXPECT_EQ(state[17], 'X');

    // Built from the grid positions, not from the board's cells.
    block(0)->setGridPos(engine::Point(1, 3));
    EXPECT_EQ(puzzle->puzzleString(),
              "BC22.."
              "BC22.."
              ".C...."
              ".XX..."
              "......"
              ".333..");
}

TEST_F(PuzzleTest, MoveRecordsCarryTagAndThePositionBeforeTheMove)
{
    // A record is one decimal number, tag * 256 + column * 16 + row: 2001 * 256 + 4 * 16 + 0 =
    // 512320. Column and row have 16 values each, and 15, 15 is the largest position that fits
    // without running into the tag.
    EXPECT_EQ(Puzzle::moveRecord(2001, engine::Point(4, 0)), "512320");
    EXPECT_EQ(Puzzle::moveRecord(2000, engine::Point(15, 15)), "512255");
    ASSERT_TRUE(load(kThreeBlocks));
    // The block goes to row 3, yet the record holds row 0, the place undo has to return it to.
    makeMove(block(1), 4, 3);
    EXPECT_EQ(puzzle->getMoveHistory(), (std::vector<std::string>{"512320"}));
}

TEST_F(PuzzleTest, UndoRightAfterLoadingDoesNothing)
{
    ASSERT_TRUE(load(kThreeBlocks));
    std::vector<uint8_t> cells = board->cells();
    // With an empty history undo must return before it counts a move, plays a sound or marks a
    // block as moving.
    puzzle->undoMove();
    EXPECT_EQ(host->moves, 0);
    EXPECT_EQ(host->moveCountUpdates, 0);
    EXPECT_TRUE(host->sounds.empty());
    EXPECT_EQ(board->cells(), cells);
    EXPECT_FALSE(puzzle->isBlockMoving());
}

TEST_F(PuzzleTest, ThreeMovesAndThreeUndosRestoreTheLoadedPosition)
{
    ASSERT_TRUE(load(kThreeBlocks));
    std::vector<uint8_t> loadedCells = board->cells();
    std::vector<engine::Point> loadedPositions;
    for (int i = 0; i < 3; ++i)
        loadedPositions.push_back(block(i)->getPosition());
    std::string loadedState = puzzle->puzzleString();

    // Three different blocks move, so undo has to find each one by the tag in its record, last
    // move first.
    makeMove(block(0), 2, 2);
    makeMove(block(1), 4, 3);
    makeMove(block(2), 0, 4);
    ASSERT_EQ(host->moves, 3);

    for (int undo = 1; undo <= 3; ++undo) {
        puzzle->undoMove();
        EXPECT_EQ(host->moves, 3 - undo);
        EXPECT_EQ(host->moveCountUpdates, undo);
        EXPECT_EQ(puzzle->getMoveHistory().size(), static_cast<size_t>(3 - undo));
        // The sprite is still sliding when undo returns. Without settle() the next undo would be
        // refused and the counts would no longer match.
        EXPECT_TRUE(puzzle->isBlockMoving());
        settle();
    }
    EXPECT_EQ(board->cells(), loadedCells);
    EXPECT_EQ(puzzle->puzzleString(), loadedState);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(block(i)->getPosition(), loadedPositions[static_cast<size_t>(i)]) << i;
    // One sound for each undo; the moves themselves added none.
    EXPECT_EQ(host->sounds, std::vector<std::string>(3, "sound/touched.mp3"));
}

TEST_F(PuzzleTest, UndoWaitsWhileABlockIsMoving)
{
    ASSERT_TRUE(load(kThreeBlocks));
    makeMove(block(0), 2, 2);
    makeMove(block(2), 0, 4);
    puzzle->undoMove();
    ASSERT_TRUE(puzzle->isBlockMoving());

    // The first undo's slide is still running, so this one must be ignored and not queued: the
    // record, the move count and the red block's position stay as they were.
    puzzle->undoMove();
    EXPECT_EQ(puzzle->getMoveHistory().size(), 1u);
    EXPECT_EQ(host->moves, 1);
    EXPECT_EQ(block(0)->getGridPos(), engine::Point(2, 2));

    // A snap running on another block holds undo back as well.
    settle();
    // The action leads to where the block already stands. What holds undo back is a running action
    // with the snap tag, not a change of position.
    engine::MoveTo* snap = engine::MoveTo::create(0.08f, block(1)->getPosition());
    snap->setTag(Block::kSnapActionTag);
    block(1)->runAction(snap);
    puzzle->undoMove();
    EXPECT_EQ(puzzle->getMoveHistory().size(), 1u);
    settle();
    puzzle->undoMove();
    EXPECT_TRUE(puzzle->getMoveHistory().empty());
    EXPECT_EQ(block(0)->getGridPos(), engine::Point(0, 2));
}

TEST_F(PuzzleTest, UndoOfAMoveWhoseBlockIsGoneDoesNothing)
{
    ASSERT_TRUE(load(kThreeBlocks));
    makeMove(block(1), 4, 3);
    puzzle->removeChild(block(1));
    puzzle->undoMove();
    // The record stays and the move count with it, so the block has to be looked up before
    // anything is taken off the history.
    EXPECT_EQ(puzzle->getMoveHistory().size(), 1u);
    EXPECT_EQ(host->moves, 1);
    EXPECT_EQ(host->moveCountUpdates, 0);
}

TEST_F(PuzzleTest, RestartPutsEveryBlockBackAndKeepsTheHintHistory)
{
    ASSERT_TRUE(load(kThreeBlocks));
    std::vector<uint8_t> loadedCells = board->cells();
    makeMove(block(0), 2, 2);
    makeMove(block(1), 4, 3);
    // Two hint records, one of them negative, are added so that clearing the wrong history would
    // show.
    puzzle->addHintRecord(2001);
    puzzle->addHintRecord(-1);

    puzzle->restartPuzzle();
    EXPECT_TRUE(puzzle->getMoveHistory().empty());
    EXPECT_EQ(puzzle->getHintHistory(), (std::vector<std::string>{"2001", "-1"}));
    // Cells and grid positions are back as soon as the call returns; only the restart actions
    // still run, and nine frames are enough for them to end.
    EXPECT_EQ(board->cells(), loadedCells);
    EXPECT_EQ(block(0)->getGridPos(), engine::Point(0, 2));
    EXPECT_EQ(block(1)->getPosition(), engine::Point(225, 225));
    EXPECT_NE(block(0)->getActionByTag(Block::kRestartActionTag), nullptr);
    EXPECT_NE(block(1)->getActionByTag(Block::kRestartActionTag), nullptr);
    EXPECT_EQ(block(2)->numberOfRunningActions(), 0u) << "a block that never moved runs no action";
    EXPECT_TRUE(puzzle->isBlockMoving());
    step(9);
    EXPECT_FALSE(puzzle->isBlockMoving());

    // Undo after a restart has nothing to take back.
    puzzle->undoMove();
    // Restart emptied the move history, so this undo finds no record and changes nothing.
    EXPECT_EQ(board->cells(), loadedCells);
}

TEST_F(PuzzleTest, TouchEnablingAppliesToEveryBlockAndLogsEachOne)
{
    ASSERT_TRUE(load(kThreeBlocks));
    // The game scene enables a puzzle once it is loaded; blocks enabled starts false.
    logLines.clear();
    puzzle->setIsTouchEnabled(true);
    EXPECT_EQ(logLines, (std::vector<std::string>{"Puzzle::setIsTouchEnabled(true)", "Block: 2000 enabled: true",
                                                  "Block: 2001 enabled: true", "Block: 2002 enabled: true"}));
    logLines.clear();
    puzzle->setIsTouchEnabled(false);
    EXPECT_EQ(logLines, (std::vector<std::string>{"Puzzle::setIsTouchEnabled(false)", "Block: 2000 enabled: false",
                                                  "Block: 2001 enabled: false", "Block: 2002 enabled: false"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(block(i)->isTouchEnabled());

    // The blocks are already off, so a repeated call logs itself but does not go through the
    // blocks again.
    logLines.clear();
    puzzle->setIsTouchEnabled(false);
    EXPECT_EQ(logLines, (std::vector<std::string>{"Puzzle::setIsTouchEnabled(false)"}));

    puzzle->setIsTouchEnabled(true);
    EXPECT_TRUE(puzzle->areBlocksEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(engine::Director::shared()->getTouchDispatcher().isRegistered(block(i)));
}

TEST_F(PuzzleTest, WithAHintActiveOnlyTheHintBlockIsSwitched)
{
    ASSERT_TRUE(load(kThreeBlocks));
    // Switching on and then off leaves every block disabled, so a block enabled below can only
    // have been switched under the hint.
    puzzle->setIsTouchEnabled(true);
    puzzle->setIsTouchEnabled(false);
    puzzle->setHintActive(true);
    puzzle->setHintBlockTag(2001);
    logLines.clear();

    puzzle->setIsTouchEnabled(true);
    EXPECT_FALSE(block(0)->isTouchEnabled());
    EXPECT_TRUE(block(1)->isTouchEnabled());
    EXPECT_FALSE(block(2)->isTouchEnabled());
    // This flag stands for all blocks together. Switching the hint block alone leaves it false and
    // logs no line for a block.
    EXPECT_FALSE(puzzle->areBlocksEnabled());
    EXPECT_EQ(logLines, (std::vector<std::string>{"Puzzle::setIsTouchEnabled(true)"}));

    puzzle->setIsTouchEnabled(false);
    EXPECT_FALSE(block(1)->isTouchEnabled());

    // No block has this tag, so the call must reach none instead of falling back to all of them.
    puzzle->setHintBlockTag(2999);
    puzzle->setIsTouchEnabled(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(block(i)->isTouchEnabled());
}

TEST_F(PuzzleTest, PointsAtItsListenerWithoutKeepingItAndDropsItWhenCleanedUp)
{
    // An unchanged count shows that the puzzle does not own its listener. It must therefore drop
    // the pointer when it is cleaned up, or it could be left pointing at a host that is gone.
    uint32_t before = host->retainCount();
    engine::RefPtr<Puzzle> second = Puzzle::createWithGame(host, board, host);
    EXPECT_EQ(host->retainCount(), before);
    EXPECT_EQ(second->getGame(), host.get());
    EXPECT_NE(second->getSolver(), nullptr);
    EXPECT_FALSE(second->isHintActive());
    EXPECT_FALSE(second->areBlocksEnabled());
    second->cleanup();
    EXPECT_EQ(second->getGame(), nullptr);
}

TEST_F(PuzzleTest, UndoAfterTheHostIsGoneMovesTheBlockBackButCountsNothing)
{
    ASSERT_TRUE(load(kThreeBlocks));
    makeMove(block(0), 2, 2);
    // Cleaning up drops the host but keeps the blocks and the move history, so undo still finds
    // its record and must do without the listener.
    puzzle->cleanup();
    puzzle->undoMove();
    EXPECT_EQ(block(0)->getGridPos(), engine::Point(0, 2));
    EXPECT_EQ(host->moves, 1);
}

TEST_F(PuzzleTest, NeedsABoardAndServicesButNoListener)
{
    // The arguments are the listener, the board and the services. Leaving out either of the last
    // two gives a null puzzle.
    EXPECT_EQ(Puzzle::createWithGame(host, nullptr, host), nullptr);
    EXPECT_EQ(Puzzle::createWithGame(host, board, nullptr), nullptr);
    EXPECT_TRUE(logged("Puzzle: cannot start without a board and services"));

    // Without a listener a puzzle still loads and plays.
    engine::RefPtr<Puzzle> unheard = Puzzle::createWithGame(nullptr, board, host);
    ASSERT_TRUE(unheard);
    database->add(0, 0, 7, kThreeBlocks);
    EXPECT_TRUE(unheard->loadPuzzle(0, 0));
    unheard->cleanup();
}

class PuzzleWithoutFrameTest : public PuzzleFixture {
protected:
    // Withholds the frame of the vertical block of length 3, so loading meets a valid entry that
    // cannot be drawn.
    std::set<std::string> omittedFrames() const override { return {"b03000.png"}; }
};

TEST_F(PuzzleWithoutFrameTest, ABlockWithoutItsFrameIsSkippedAndTheTagsCloseUp)
{
    ASSERT_TRUE(load(kThreeBlocks));
    EXPECT_EQ(puzzle->getBlockCount(), 2);
    EXPECT_TRUE(puzzle->blockWithTag(2000)->isRed());
    // The horizontal block is the third entry but gets the second tag, because a tag is used up
    // only by a block that is made.
    EXPECT_EQ(puzzle->blockWithTag(2001)->getGridPos(), engine::Point(1, 4));
    EXPECT_EQ(puzzle->blockWithTag(2002), nullptr);
    // The skipped block must leave no code in the cells, where it would stand as an obstacle
    // nobody can see.
    EXPECT_EQ(board->cellAt(4, 0), Board::kEmpty);
    // Column 4, row 0 and length 3 give 4 * 256 + 3 = 1027.
    EXPECT_TRUE(logged("Puzzle: block 1027 of puzzle 0 of pack 0 skipped: no sprite frame 'b03000.png'"));
    EXPECT_EQ(puzzle->puzzleString().substr(0, 6), "......");
}

}  // namespace
}  // namespace puzzle_testing
