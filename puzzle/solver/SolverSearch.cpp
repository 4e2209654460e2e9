/*
 * Drives one search at a time: prepare must succeed before run, and solve does both in that order.
 * The recorded positions stay afterwards, which lets the solution be read back through their
 * parents.
 */
#include "puzzle/solver/SolverSearch.h"

#include <utility>

bool SolverSearch::prepare(std::string_view state, std::string& reason)
{
    positions_.clear();
    solution_.clear();
    foundGoal_ = false;
    return lanes_.decode(state, reason);
}

bool SolverSearch::solve(std::string_view state, std::string& reason)
{
    if (!prepare(state, reason))
        return false;
    run();
    return true;
}

void SolverSearch::takeSolution(std::vector<int32_t> moves)
{
    positions_.clear();
    solution_ = std::move(moves);
    foundGoal_ = !solution_.empty();
}

void SolverSearch::run(const std::atomic<bool>* cancelled)
{
    runWatched(cancelled, [](uint32_t, const uint64_t*, int) {});
}

void SolverSearch::traceWithState(uint32_t index)
{
    // A move is worked out from a position's key and its parent's, so the start adds none.
    for (uint32_t at = index; positions_.parent(at) != KeyStore::kRoot; at = positions_.parent(at))
        solution_.push_back(lanes_.moveCode(positions_.key(at), positions_.key(positions_.parent(at))));
}
