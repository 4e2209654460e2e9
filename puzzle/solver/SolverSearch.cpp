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
    // Every slide of the block that made a position leads to its parent or to another position its
    // parent reached, recorded before the position itself was: the search does not look them up.
    positions_.recordStart(lanes_.startKey(), BlockLanes::kNoBlock);
    BlockLanes::Successors next;
    for (uint32_t head = 0; head < positions_.size(); ++head) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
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

void SolverSearch::traceWithState(uint32_t index)
{
    for (uint32_t at = index; positions_.parent(at) != KeyStore::kRoot; at = positions_.parent(at))
        solution_.push_back(lanes_.moveCode(positions_.key(at), positions_.key(positions_.parent(at))));
}
