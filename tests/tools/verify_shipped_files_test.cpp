/*
 * Checks the puzzle files under assets/root/database, first by the verifier's rules and then by
 * loading each puzzle through the game's own Puzzle class. The second test reads the rows with its
 * own query and compares every loaded board with what the row's board string decodes to, so the
 * game and the verifier's reader must agree.
 */
#include "engine/base/AutoreleasePool.h"
#include "puzzle/rules/BoardString.h"
#include "puzzle/Puzzle.h"
#include "puzzle/support/FakePuzzleHost.h"
#include "puzzle/support/PuzzleFixture.h"
#include "tools/verify/BoardLayout.h"
#include "tools/verify/PuzzleSetVerifier.h"
#include "tools/verify/SqliteFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kShippedDirectory = TARNIX_SOURCE_DIR "/assets/root/database";

TEST(ShippedPuzzleSet, KeepsEveryRule)
{
    engine::LogSink previous = engine::setLogSink([](const std::string&) {});
    tools::VerifyReport report = tools::verifyPuzzleSet(kShippedDirectory, tools::PuzzleSetRules::shipped());
    engine::setLogSink(previous);
    engine::AutoreleasePool::shared().drain();
    EXPECT_TRUE(report.passed()) << report.text();
}

// The game's own loading of every shipped puzzle onto a board.
class ShippedPuzzleLoading : public puzzle_testing::BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        std::string error;
        database_ = tools::SqliteFile::openReadOnly(kShippedDirectory + "/puzzles.db", error);
        ASSERT_TRUE(database_.isOpen()) << error;
        host_ = puzzle_testing::FakePuzzleHost::create(board, database_.handle());
        puzzle_ = Puzzle::createWithGame(host_, board, host_);
        ASSERT_TRUE(puzzle_);
    }

    void releaseHeldObjects() override
    {
        // The order counts: puzzle_ was created with host_, and the stored statement belongs to
        // the connection of database_, which SQLite cannot fully close while a statement is
        // unfinalised.
        puzzle_.reset();
        host_.reset();
        finalizeStoredPuzzleStatement();
    }

    tools::SqliteFile database_;
    engine::RefPtr<puzzle_testing::FakePuzzleHost> host_;
    engine::RefPtr<Puzzle> puzzle_;
};

TEST_F(ShippedPuzzleLoading, LoadsEveryPuzzleOfEveryPackAsItsBoardStringSays)
{
    std::string error;
    std::optional<tools::Rows> rows
        = database_.rows("SELECT pack, puzzle, minmove, board FROM puzzles ORDER BY pack, puzzle", error);
    ASSERT_TRUE(rows) << error;
    // Without a fixed count a table that lost rows would still pass the loop.
    ASSERT_EQ(rows->size(), 1000u);
    for (const std::vector<std::string>& row : *rows) {
        int pack = std::stoi(row[0]);
        int number = std::stoi(row[1]);
        std::string where = "pack " + row[0] + " puzzle " + row[1];
        // One Puzzle object takes all the loads, so the children of the previous one have to go
        // first.
        puzzle_->removeAllChildren();
        ASSERT_TRUE(puzzle_->loadPuzzle(number, pack)) << where;
        EXPECT_EQ(puzzle_->getMinimumMoves(), std::stoi(row[2])) << where;
        EXPECT_EQ(static_cast<size_t>(puzzle_->getBlockCount()), decodeBoardString(row[3]).size()) << where;
        std::string reason;
        std::optional<tools::BlockList> blocks = tools::blocksOfBoardString(row[3], reason);
        ASSERT_TRUE(blocks) << where << ": " << reason;
        // Compares the blocks' places, where the count above would miss a block that is merely
        // misplaced.
        EXPECT_EQ(puzzle_->puzzleString(), tools::stateStringOf(tools::positionOf(*blocks))) << where;
    }
}

}  // namespace
