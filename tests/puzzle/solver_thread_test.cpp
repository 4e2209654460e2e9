/*
 * Checks the solver's background search against the same search run on the calling thread,
 * comparing solutions and position counts. The tests let a worker finish, replace it, destroy its
 * solver or keep it from starting, then read the outcome from the solver and from captured log
 * lines. Workers log from their own threads, so the captured lines sit behind a mutex. Exit lines
 * are counted only after the solver is released and the pool drained, which joins the worker.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "puzzle/solver/BasicSolver.h"
#include "solver_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// 46 moves from the exit.
const std::string kHard = "22B...B.B22BB.XXBB22.CBB333CBB333CB.";
// Two vertical blocks in every column and no red block: 46656 positions, none solved.
const std::string kLongUnsolvable = boardOf({"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "......", "......"});
// The vertical block covers rows 1 and 2 of column 4, so the red block cannot slide straight out;
// one cell up clears its row.
const std::string kEasy = boardOf({"......", "....B.", "XX..B.", "......", "......", "......"});

// A solver whose worker thread never starts.
class UnstartableSolver : public BasicSolver {
public:
    static UnstartableSolver* create()
    {
        auto* solver = new UnstartableSolver();
        return engine::createAutoreleased(solver, solver->init());
    }

protected:
    // Reporting failure makes solvePuzzleWithState search on the calling thread instead.
    bool startWorker() override { return false; }
};

class SolverThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousSink_ = engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    void TearDown() override
    {
        // Draining comes before the sink is restored: it can destroy solvers whose workers still
        // log through the lambda, which uses this fixture.
        engine::AutoreleasePool::shared().drain();
        engine::setLogSink(previousSink_);
    }

    // The log lines so far that equal `line`; read them once the workers are joined.
    long logged(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::count(lines_.begin(), lines_.end(), line);
    }
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Returns a copy, so the caller can read it without the lock.
        return lines_;
    }

    static void waitUntilFinished(const BasicSolver& solver)
    {
        // There is no time limit here, so a worker that never clears the flag hangs the test.
        while (solver.isRunning())
            std::this_thread::yield();
    }

    // The solution and position count of a solve on the calling thread, for comparison.
    static std::pair<std::vector<int32_t>, size_t> solvedHere(const std::string& state)
    {
        engine::RefPtr<BasicSolver> solver = BasicSolver::create();
        solver->solveNow(state);
        return {solver->solution(), solver->positionCount()};
    }

    engine::LogSink previousSink_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

TEST_F(SolverThreadTest, HandsOverTheSolutionWhenRunningClears)
{
    auto expected = solvedHere(kHard);
    ASSERT_EQ(expected.first.size(), 46u);
    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    {
        // The worker logs its exit before it clears the flag: while the log is held, it runs.
        std::lock_guard<std::mutex> holdLog(mutex_);
        // Nothing on this thread may log inside this block, since the sink would lock the mutex it
        // already holds.
        solver->solvePuzzleWithState(kHard);
        EXPECT_TRUE(solver->isRunning());
        EXPECT_TRUE(solver->solution().empty()) << "handed over while running";
    }
    waitUntilFinished(*solver);
    EXPECT_EQ(solver->solution(), expected.first);
    EXPECT_EQ(solver->positionCount(), expected.second);
    EXPECT_TRUE(solver->foundGoal());
    // Destroying the solver joins the finished worker, after which its log line is in.
    solver.reset();
    // The pool can still hold a reference after the reset, so the solver is sure to be gone only
    // once it drains.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(logged("Solver thread is exiting: 0"), 1);
}

TEST_F(SolverThreadTest, NewSolveStopsTheRunningOne)
{
    auto expected = solvedHere(kEasy);
    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    // Two blocks and two gaps fit a column in 6 ways, so six columns give 6^6 = 46656 positions,
    // work enough to be interrupted by the next call.
    solver->solvePuzzleWithState(kLongUnsolvable);
    solver->solvePuzzleWithState(kEasy);
    waitUntilFinished(*solver);
    EXPECT_EQ(solver->solution(), expected.first);
    EXPECT_EQ(solver->positionCount(), expected.second);

    solver->solvePuzzleWithState(kLongUnsolvable);
    solver->solveNow(kHard);
    EXPECT_FALSE(solver->isRunning());
    EXPECT_EQ(solver->solution().size(), 46u);
    solver.reset();
    engine::AutoreleasePool::shared().drain();
    // Three workers ran: long, easy and long again. The solveNow calls add no exit line.
    EXPECT_EQ(logged("Solver thread is exiting: 0"), 3);
}

TEST_F(SolverThreadTest, DestructionStopsTheRunningOne)
{
    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    solver->solvePuzzleWithState(kLongUnsolvable);
    solver.reset();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(logged("Solver thread is exiting: 0"), 1);
}

TEST_F(SolverThreadTest, WorkerThatCannotStartSolvesOnTheCallingThread)
{
    auto expected = solvedHere(kHard);
    engine::RefPtr<UnstartableSolver> solver = UnstartableSolver::create();
    // Leaves an earlier result behind, which the fallback solve must replace.
    solver->solveNow(kEasy);
    solver->solvePuzzleWithState(kHard);
    EXPECT_FALSE(solver->isRunning());
    EXPECT_EQ(solver->solution(), expected.first);
    EXPECT_EQ(solver->positionCount(), expected.second);
    EXPECT_TRUE(solver->foundGoal());
    EXPECT_EQ(logged("Solver: solving on the calling thread"), 1);
}

TEST_F(SolverThreadTest, MalformedStateStartsNoWorker)
{
    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    // Gives the solver a solution first, so the empty one below shows that a rejected state clears
    // old results.
    solver->solveNow(kEasy);
    solver->solvePuzzleWithState("XX....");
    EXPECT_FALSE(solver->isRunning());
    EXPECT_TRUE(solver->solution().empty());
    EXPECT_EQ(solver->positionCount(), 0u);
    solver.reset();
    engine::AutoreleasePool::shared().drain();
    std::vector<std::string> logLines = lines();
    // The single line is the rejection; a started worker would have added its exit line.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("'XX....'"), std::string::npos) << logLines[0];
}

}  // namespace
