/*
 * Runs one search object on a worker thread or on the caller's, and reads goals and moves straight
 * from state strings. Both ways of solving go through prepare, which joins a leftover worker
 * before the search is set up again. Results are read through the running flag, while a second
 * flag asks the search to stop. The state-string functions are static and share nothing with a
 * solve.
 */
#include "puzzle/solver/BasicSolver.h"

#include "engine/base/Log.h"

#include <system_error>
#include <utility>

BasicSolver* BasicSolver::create()
{
    auto* solver = new BasicSolver();
    return engine::createAutoreleased(solver, solver->init());
}

BasicSolver::~BasicSolver()
{
    // Destroying a joinable std::thread terminates the program, and the worker uses this object's
    // members until it ends.
    stopWorker();
}

void BasicSolver::solvePuzzleWithState(const std::string& state)
{
    if (!prepare(state))
        return;
    // Set before the thread starts: a fast worker could otherwise clear the flag first, and this
    // store would then leave it true.
    running_.store(true, std::memory_order_release);
    if (startWorker())
        return;
    // Where no thread can start (a browser without threads), the search runs here: the hardest
    // puzzles take about a millisecond, and a hint must not come back empty.
    engine::log("Solver: solving on the calling thread");
    search_.run(&cancelled_);
    running_.store(false, std::memory_order_release);
}

void BasicSolver::solveNow(const std::string& state)
{
    if (prepare(state))
        search_.run(&cancelled_);
}

const std::vector<int32_t>& BasicSolver::solution() const
{
    static const std::vector<int32_t> none;
    return isRunning() ? none : search_.solution();
}

void BasicSolver::takeSolution(std::vector<int32_t> moves)
{
    stopWorker();
    search_.takeSolution(std::move(moves));
}

bool BasicSolver::startWorker()
{
    try {
        // Assigning to a joinable std::thread would terminate the program; prepare has joined the
        // old one by now.
        worker_ = std::thread(thread_main, this);
    } catch (const std::system_error& error) {
        engine::log("Solver thread could not be started: %s", error.what());
        return false;
    }
    return true;
}

void BasicSolver::thread_main(BasicSolver* solver)
{
    solver->search_.run(&solver->cancelled_);
    engine::log("Solver thread is exiting: %d", 0);
    solver->running_.store(false, std::memory_order_release);
}

void BasicSolver::stopWorker()
{
    // A worker that has finished stays joinable until it is joined, so a completed solve is joined
    // below as well.
    if (!worker_.joinable())
        return;
    cancelled_.store(true, std::memory_order_relaxed);
    worker_.join();
    // Lowered only after the join, since the next search is given the same flag.
    cancelled_.store(false, std::memory_order_relaxed);
}

bool BasicSolver::prepare(const std::string& state)
{
    stopWorker();
    std::string reason;
    if (!search_.prepare(state, reason)) {
        engine::log("Solver cannot solve '%s': %s", state.c_str(), reason.c_str());
        return false;
    }
    return true;
}

bool BasicSolver::isGoalWithState(std::string_view state)
{
    return entityFromState(state, kGoalRow, kGoalColumn) == 'X';
}

char BasicSolver::entityFromState(std::string_view state, int row, int column)
{
    // Without the column test, column 6 of row 0 would read index 6, the first cell of row 1.
    if (!isValue(row, kRows) || !isValue(column, kColumns))
        return kOutside;
    size_t index = static_cast<size_t>(indexFromRow(row, column));
    return index < state.size() ? state[index] : kOutside;
}

int BasicSolver::countSpacesFromState(std::string_view state, int row, int column, int rowStep, int columnStep)
{
    int count = 0;
    // The starting cell counts too, and the edge ends the run because kOutside is not '.'.
    while (entityFromState(state, row + rowStep * count, column + columnStep * count) == '.')
        ++count;
    return count;
}

int32_t BasicSolver::movementFromState(std::string_view state, std::string_view parent)
{
    int index = 0;
    auto differs = [&](int at) {
        int row = at / kColumns;
        int column = at % kColumns;
        return entityFromState(state, row, column) != entityFromState(parent, row, column);
    };
    // For a slide right or down the first difference in reading order is the block's old first
    // cell, for left or up its new one.
    while (index < kCells && !differs(index))
        ++index;
    if (index == kCells)
        return 0;
    int row = index / kColumns;
    int column = index % kColumns;
    char now = entityFromState(state, row, column);
    char before = entityFromState(parent, row, column);
    int distance = 0;
    int direction = 0;
    int fromRow = row;
    int fromColumn = column;
    if (now == '.' && isEntity(before, kHorizontal)) {
        // A row going from ".22..." to "...22." first differs at column 1; the new row has two
        // empty cells from there, so the distance is 2.
        distance = countSpacesFromState(state, row, column, 0, 1);
        direction = kRight;
    } else if (now == '.' && isEntity(before, kVertical)) {
        distance = countSpacesFromState(state, row, column, 1, 0);
        direction = kDown;
    } else if (before == '.' && isEntity(now, kHorizontal)) {
        distance = countSpacesFromState(parent, row, column, 0, 1);
        direction = kLeft;
        // The code names the place before the move, which lies the slide's distance past the new
        // one.
        fromColumn = column + distance;
    } else if (before == '.' && isEntity(now, kVertical)) {
        distance = countSpacesFromState(parent, row, column, 1, 0);
        direction = kUp;
        fromRow = row + distance;
    }
    return (fromColumn & 15) << 12 | (fromRow & 15) << 8 | (direction & 15) << 4 | (distance & 15);
}
