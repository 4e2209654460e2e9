#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace game_testing {
namespace {

class GameClockTest : public GameFixture {
public:
    using GameFixture::advance;

protected:
    // The frames the timer runs besides the still time: the launch's first one and solveFirstPuzzle's.
    static constexpr double kSolveMilliseconds = (kSnapFrames + kLeaveFrames + 2) * 1000.0 / 60;
    bool fastThinking() const
    {
        const auto& reported = host.achievements;
        return std::find(reported.begin(), reported.end(), "com.vantorel.tarnix.fast_thinking") != reported.end();
    }
};

// The puzzle's timer reads the director's clock: what the steps add up to, whether they come at the
// driver's fixed 1/60 s or as one long step after the window slept through a still page. The time is
// what the first solve adds to the mode's total (each case's solve is a first one), and what decides
// the ten-second achievement.
TEST_F(GameClockTest, TheSolveTakesTheTimeTheStepsAddUpTo)
{
    struct Case {
        const char* name;
        std::function<void(GameClockTest&)> still;
        double stillMilliseconds;
        bool fast;
    };
    const Case cases[] = {
        {"20 s of fixed steps", [](GameClockTest& t) { t.advance(20); }, 20000, false},
        {"one step of 10 s", [](GameClockTest&) { engine::Director::shared()->step(10); }, 10000, false},
        {"9 s of fixed steps", [](GameClockTest& t) { t.advance(9); }, 9000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch(1);
        globals()->setMovesForPuzzle(0, 0, 1, 0);
        host.achievements.clear();
        c.still(*this);
        solveFirstPuzzle();
        ASSERT_EQ(game->moveCount(), 2) << "the moves after the still time are not skipped";
        EXPECT_GE(game->getElapsedTime(), c.stillMilliseconds);
        EXPECT_LE(game->getElapsedTime(), c.stillMilliseconds + kSolveMilliseconds + 1);
        EXPECT_DOUBLE_EQ(storedStat("challenge.total.time"), game->getElapsedTime());
        EXPECT_EQ(fastThinking(), c.fast);
    }
}

// An untouched board draws no frame, whatever the time it is left (the budget: one a second).
TEST_F(GameClockTest, AnUntouchedBoardDrawsNothing)
{
    for (unsigned mode : {0u, 1u}) {
        SCOPED_TRACE(mode);
        launch(mode);
        advance(2);
        uint64_t drawn = engine::Director::shared()->getDrawnFrames();
        advance(10);
        EXPECT_LE(engine::Director::shared()->getDrawnFrames() - drawn, 10u);
    }
}

}  // namespace
}  // namespace game_testing
