/*
 * Plays or simulates solves and checks what they leave behind: the record file, the statistics of
 * the mode and level, the star on screen, and the achievements and scores the host receives. Some
 * tests drag the blocks of the first puzzle, while others set the counters and call the check or
 * the solve handler directly. Starting values go in either through SQL before launch or through
 * the live statistics object after it. Loops launch again in each pass, but the stored statistics
 * carry over within a test, so the order of the cases can matter.
 */
#include "game/support/GameFixture.h"

#include "app/Statistics.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game_testing {
namespace {

using Strings = std::vector<std::string>;

// Indexed by pack number, so pack 3 in mode 1 gives the statistic "challenge.expert.count".
constexpr const char* kLevelNames[] = {"beginner", "intermediate", "advanced", "expert"};

class GameCompletionTest : public GameFixture {
protected:
    Statistics* statistics() const { return globals()->getStatistics(); }
    bool recordFileExists(const std::string& name) const { return std::filesystem::exists(writable.file(name)); }
};

// The first solve in each mode must add one to its level count and one to its total.
TEST_F(GameCompletionTest, AFirstSolveWritesTheRecordFileAndTheStatisticsOfItsMode)
{
    struct Case {
        unsigned mode;
        const char* recordFile;
        const char* levelStat;
        const char* totalStat;
    };
    for (Case c : {Case{0, "relax00.mvs", "relax.beginner.count", "relax.total.count"},
                   Case{1, "challenge00.mvs", "challenge.beginner.count", "challenge.total.count"}}) {
        SCOPED_TRACE(c.recordFile);
        launch(c.mode);
        solveFirstPuzzle();
        EXPECT_EQ(game->moveCount(), 2);
        ASSERT_TRUE(recordFileExists(c.recordFile));
        globals()->loadStatisticsFromFile();
        EXPECT_EQ(globals()->movesForPuzzle(0, 0, c.mode), 2) << "read back from the record file";
        EXPECT_EQ(storedStat(c.levelStat), 1);
        EXPECT_EQ(storedStat(c.totalStat), 1);
        // This total is shared by both modes and survives the second launch: mode 0 leaves 2, then
        // mode 1 adds its own 2 and leaves 4. Swapping the cases would break the formula.
        EXPECT_EQ(storedStat("moves.count"), 2 * (c.mode + 1)) << "the moves written at the solve";
        EXPECT_FALSE(game->getButtonMenu()->isTouchEnabled()) << "input stays off after a solve";
        if (c.mode == 1) {
            EXPECT_TRUE(game->getStar(3)->isVisible()) << "two moves is the minimum";
            EXPECT_GT(game->getStar(3)->getScale(), 1.0f) << "still dropping";
            step(40);
            EXPECT_FLOAT_EQ(game->getStar(3)->getScale(), 1.0f);
        }
    }
}

// A record of 2 is already in place, so a solve in 3 moves is worse and one in 2 moves only equals
// it. Neither may touch the record or the counts, yet achievements and the star still follow the
// solve itself.
TEST_F(GameCompletionTest, ASecondSolveThatIsNoBetterKeepsTheRecordAndCountsNothing)
{
    struct Case {
        int standingSteps;  // the standing block goes down two cells in this many drags
        Strings achievements;
        int rank;
    };
    // Two drags of the standing block plus the red block's make 3 moves, one above the minimum,
    // for star 2. One drag makes 2 moves, which earns star 3 and the puzzle_master achievement.
    for (const Case& c : {Case{2, {"com.vantorel.tarnix.fast_thinking"}, 2},
                          Case{1, {"com.vantorel.tarnix.fast_thinking", "com.vantorel.tarnix.puzzle_master"}, 3}}) {
        SCOPED_TRACE(testing::Message() << c.standingSteps + 1 << " moves");
        // The value 5 differs from what a fresh count would give, so finding it unchanged later
        // shows that nothing was added or rewritten.
        usersSql("UPDATE statistics SET value=5 WHERE name IN ('challenge.beginner.count', 'puzzlemaster.count')");
        launch(1);
        // The record is set after launch has already started the puzzle, so startPuzzle has to run
        // again for the label and the stars to show it.
        globals()->setMovesForPuzzle(0, 0, 1, 2);
        game->startPuzzle();
        EXPECT_EQ(labelText(Game::kRecordLabelTag), "Record: 2");
        EXPECT_TRUE(game->getStar(3)->isVisible());
        host.achievements.clear();
        for (int i = 0; i < c.standingSteps; ++i) {
            // The way down is split evenly: two steps of one cell each, or one step of two cells.
            drag(block(0), {{0, -2 * cell() / static_cast<float>(c.standingSteps)}});
            // The snap must finish before the next drag, because a touch is refused while another
            // block is still snapping.
            step(kSnapFrames);
        }
        // Four cells take the red block from columns 0 and 1 to columns 4 and 5, the edge where it
        // leaves the board.
        drag(block(1), {{4 * cell(), 0}});
        step(kLeaveFrames + 1);
        EXPECT_EQ(game->moveCount(), c.standingSteps + 1);
        EXPECT_EQ(globals()->movesForPuzzle(0, 0, 1), 2);
        EXPECT_EQ(storedStat("challenge.beginner.count"), 5);
        EXPECT_EQ(storedStat("puzzlemaster.count"), 5);
        EXPECT_EQ(host.achievements, c.achievements);
        EXPECT_TRUE(game->getStar(c.rank)->isVisible()) << "the star of this solve drops";
    }
}

// One solve crosses several limits at once, and the vector comparison checks the order of the
// reports as well as their content.
TEST_F(GameCompletionTest, AchievementsAreReportedInTheirOrder)
{
    // One below 2000, so the single first solve that follows brings the counts to the round
    // number.
    usersSql("UPDATE statistics SET value=1999 WHERE name IN ('challenge.beginner.count', 'puzzlemaster.count')");
    launch(1);
    solveFirstPuzzle();
    EXPECT_EQ(host.achievements, (Strings{"com.vantorel.tarnix.novice", "com.vantorel.tarnix.fast_thinking",
                                          "com.vantorel.tarnix.puzzle_master", "com.vantorel.tarnix.collection"}));
    EXPECT_EQ(storedStat("puzzlemaster.count"), 2000);
    ASSERT_EQ(host.scores.size(), 1u);
    EXPECT_EQ(host.scores[0].score, 1);
    EXPECT_EQ(host.scores[0].mode, 1);
}

// Calls the check directly with chosen counts instead of playing hundreds of puzzles. A null
// achievement means that the count is still too low and nothing may be reported.
TEST_F(GameCompletionTest, TheLevelAchievementsFollowTheirThresholdsAndEveryLevelDoneIsAddiction)
{
    struct Case {
        unsigned mode;
        unsigned pack;
        double countBefore;
        const char* achievement;
    };
    for (Case c : {Case{0, 1, 1999, "com.vantorel.tarnix.more_difficulties_please"},
                   Case{0, 1, 998, nullptr}, Case{1, 2, 499, "com.vantorel.tarnix.expert"},
                   Case{1, 3, 900, "com.vantorel.tarnix.im_a_genius"}, Case{1, 3, 398, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pack " << c.pack << " count " << c.countBefore);
        launch(c.mode);
        host.achievements.clear();
        std::string name = std::string(c.mode == 1 ? "challenge." : "relax.") + kLevelNames[c.pack] + ".count";
        statistics()->setValue(c.countBefore, name);
        game->achievementsCheckForPuzzle(0, c.pack, c.mode);
        EXPECT_EQ(host.achievements, c.achievement ? Strings{c.achievement} : Strings{});
    }

    // All eight counts, four levels in two modes, are set to 500. The check is made for pack 0 in
    // mode 0 only, and the one report expected is the one for having every level done.
    launch(0);
    host.achievements.clear();
    for (const char* mode : {"relax.", "challenge."})
        for (const char* level : kLevelNames)
            statistics()->setValue(500, std::string(mode) + level + ".count");
    game->achievementsCheckForPuzzle(0, 0, 0);
    EXPECT_EQ(host.achievements, Strings{"com.vantorel.tarnix.tarnix_addicted"});
}

// The limit is inclusive: 10000 ms still earns the achievement and 10001 ms does not.
TEST_F(GameCompletionTest, FastThinkingIsTenSecondsAtMost)
{
    for (auto [elapsed, fast] : {std::pair{10000.0, true}, std::pair{10001.0, false}}) {
        SCOPED_TRACE(elapsed);
        launch(0);
        // With a record of 1, the 4 moves set below are no improvement, so this is not a first
        // solve.
        globals()->setMovesForPuzzle(0, 0, 0, 1);
        host.achievements.clear();
        game->setMoveCount(4);
        // Sets the time by hand and solves without a frame in between, so the timer cannot add to
        // it and the limit is tested to the millisecond.
        game->setElapsedTime(elapsed);
        game->puzzleSolved();
        Strings expected = {"com.vantorel.tarnix.first_time"};
        // The fast solve is reported ahead of first_time, so it goes in at the front.
        if (fast)
            expected.insert(expected.begin(), "com.vantorel.tarnix.fast_thinking");
        EXPECT_EQ(host.achievements, expected);
    }
}

}  // namespace
}  // namespace game_testing
