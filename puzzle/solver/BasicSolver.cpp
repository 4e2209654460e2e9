#include "puzzle/solver/BasicSolver.h"

#include "engine/base/Log.h"

#include <system_error>

BasicSolver* BasicSolver::create()
{
    auto* solver = new BasicSolver();
    return engine::createAutoreleased(solver, solver->init());
}

BasicSolver::~BasicSolver()
{
    stopWorker();
}

void BasicSolver::solvePuzzleWithState(const std::string& state)
{
    if (!prepare(state))
        return;
    running_.store(true, std::memory_order_release);
    if (startWorker())
        return;
    // Where no thread can start (a browser without threads), the search runs here: the hardest
    // puzzles take about a millisecond, and a hint must not come back empty.
    engine::log("Solver: solving on the calling thread");
    runSearch();
    running_.store(false, std::memory_order_release);
}

void BasicSolver::solveNow(const std::string& state)
{
    if (prepare(state))
        runSearch();
}

const std::vector<int32_t>& BasicSolver::solution() const
{
    static const std::vector<int32_t> none;
    return isRunning() ? none : solution_;
}

bool BasicSolver::startWorker()
{
    try {
        worker_ = std::thread(thread_main, this);
    } catch (const std::system_error& error) {
        engine::log("Solver thread could not be started: %s", error.what());
        return false;
    }
    return true;
}

void BasicSolver::thread_main(BasicSolver* solver)
{
    solver->runSearch();
    engine::log("Solver thread is exiting: %d", 0);
    solver->running_.store(false, std::memory_order_release);
}

void BasicSolver::stopWorker()
{
    if (!worker_.joinable())
        return;
    cancelled_.store(true, std::memory_order_relaxed);
    worker_.join();
    cancelled_.store(false, std::memory_order_relaxed);
}

bool BasicSolver::prepare(const std::string& state)
{
    stopWorker();
    positions_.clear();
    solution_.clear();
    foundGoal_ = false;
    std::string reason;
    if (!lanes_.decode(state, reason)) {
        engine::log("Solver cannot solve '%s': %s", state.c_str(), reason.c_str());
        return false;
    }
    return true;
}

void BasicSolver::runSearch()
{
    // Every slide of the block that made a position leads to its parent or to another position its
    // parent reached, recorded before the position itself was: the search does not look them up.
    positions_.recordStart(lanes_.startKey(), BlockLanes::kNoBlock);
    BlockLanes::Successors next;
    for (uint32_t head = 0; head < positions_.size(); ++head) {
        if (cancelled_.load(std::memory_order_relaxed))
            return;
        uint64_t key = positions_.key(head);
        if (lanes_.isGoal(key)) {
            foundGoal_ = true;
            traceWithState(head);
            return;
        }
        int count = lanes_.successors(key, positions_.note(head), next);
        positions_.recordAll(
            next.keys, count, head, [&](uint64_t child) { return lanes_.rank(child, key, next); },
            [key](uint64_t child) { return BlockLanes::movedBlock(child, key); });
    }
}

void BasicSolver::traceWithState(uint32_t index)
{
    for (uint32_t at = index; positions_.parent(at) != KeyStore::kRoot; at = positions_.parent(at))
        solution_.push_back(lanes_.moveCode(positions_.key(at), positions_.key(positions_.parent(at))));
}

bool BasicSolver::isGoalWithState(std::string_view state)
{
    return entityFromState(state, kGoalRow, kGoalColumn) == 'X';
}

bool BasicSolver::isGoalWithState(const PackedState& state)
{
    return state.planes().red() >> indexFromRow(kGoalRow, kGoalColumn) & 1;
}

char BasicSolver::entityFromState(std::string_view state, int row, int column)
{
    if (!isValue(row, kRows) || !isValue(column, kColumns))
        return kOutside;
    size_t index = static_cast<size_t>(indexFromRow(row, column));
    return index < state.size() ? state[index] : kOutside;
}

int BasicSolver::countSpacesFromState(std::string_view state, int row, int column, int rowStep, int columnStep)
{
    int count = 0;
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
        distance = countSpacesFromState(state, row, column, 0, 1);
        direction = kRight;
    } else if (now == '.' && isEntity(before, kVertical)) {
        distance = countSpacesFromState(state, row, column, 1, 0);
        direction = kDown;
    } else if (before == '.' && isEntity(now, kHorizontal)) {
        distance = countSpacesFromState(parent, row, column, 0, 1);
        direction = kLeft;
        fromColumn = column + distance;
    } else if (before == '.' && isEntity(now, kVertical)) {
        distance = countSpacesFromState(parent, row, column, 1, 0);
        direction = kUp;
        fromRow = row + distance;
    }
    return (fromColumn & 15) << 12 | (fromRow & 15) << 8 | (direction & 15) << 4 | (distance & 15);
}
