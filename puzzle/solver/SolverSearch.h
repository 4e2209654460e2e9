#pragma once

#include "puzzle/solver/BlockLanes.h"
#include "puzzle/solver/KeyStore.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The breadth-first search for a shortest solution of a state string, run on the calling thread.
// Positions are expanded in the order they were recorded, and the goal (the red block on the
// exit cell) is tested when a position is expanded. Among several shortest solutions the one
// found follows the order BlockLanes::rank gives the positions one move away. The positions and
// the solution are kept until the next search, which reuses their memory.
class SolverSearch {
public:
    // Forgets the last search and takes `state` as the start of the next; false, with the `reason`
    // and nothing to search, when the state does not decode into blocks.
    bool prepare(std::string_view state, std::string& reason);
    // Searches from the prepared start. A search that sees `cancelled` set ends early with no
    // solution.
    void run(const std::atomic<bool>* cancelled = nullptr);
    // run, showing `watch(parent, keys, count)` each batch of positions one move away from position
    // `parent` before they are recorded.
    template <class Watch>
    void runWatched(const std::atomic<bool>* cancelled, Watch&& watch);
    // prepare, then run when the state decodes.
    bool solve(std::string_view state, std::string& reason);
    // Forgets the last search and takes `moves` (last move first) as the solution of one made before.
    void takeSolution(std::vector<int32_t> moves);

    // The move codes of the solution, last move first; empty when the start is solved already, when
    // it has no solution and after a cancelled search.
    const std::vector<int32_t>& solution() const { return solution_; }
    bool foundGoal() const { return foundGoal_; }
    // The positions the last search recorded.
    size_t positionCount() const { return positions_.size(); }
    // Bytes held for the recorded positions.
    size_t bytesReserved() const { return positions_.bytesReserved(); }

private:
    // The positions one move away from one position, and where they go in the table.
    struct Batch {
        // The position's own key.
        uint64_t key = 0;
        BlockLanes::Successors next;
        int count = 0;
        KeyStore::Fetched fetched;
    };

    // Writes the positions one move away from position `index` to `batch` and fetches their slots.
    [[gnu::always_inline]] void prepareBatch(uint32_t index, Batch& batch)
    {
        batch.key = positions_.key(index);
        batch.count = lanes_.successors(batch.key, positions_.note(index), batch.next);
        positions_.fetch(batch.next.keys, batch.count, batch.fetched);
    }
    // Appends the move codes from position `index` back to the start, last move first.
    void traceWithState(uint32_t index);

    // The blocks of the start position, which name every position the search reaches by a key.
    BlockLanes lanes_;
    // The parent map and, in record order, the queue.
    KeyStore positions_;
    std::vector<int32_t> solution_;
    bool foundGoal_ = false;
};

template <class Watch>
void SolverSearch::runWatched(const std::atomic<bool>* cancelled, Watch&& watch)
{
    // Every slide of the block that made a position leads to its parent or to another position its
    // parent reached, recorded before the position itself was: the search does not look them up.
    positions_.recordStart(lanes_.startKey(), BlockLanes::kNoBlock);
    // The next position's successors are written while the slots of this one's are fetched.
    Batch batches[2];
    prepareBatch(0, batches[0]);
    for (uint32_t head = 0; head < positions_.size(); ++head) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            return;
        Batch& batch = batches[head & 1];
        Batch& following = batches[~head & 1];
        uint64_t key = batch.key;
        if (lanes_.isGoal(key)) {
            foundGoal_ = true;
            traceWithState(head);
            return;
        }
        bool ahead = head + 1 < positions_.size();
        if (ahead)
            prepareBatch(head + 1, following);
        watch(head, static_cast<const uint64_t*>(batch.next.keys), batch.count);
        positions_.recordFetched(
            batch.next.keys, batch.count, batch.fetched, head,
            [&](uint64_t child) { return lanes_.rank(child, key, batch.next); },
            [key](uint64_t child) { return BlockLanes::movedBlock(child, key); });
        if (!ahead && head + 1 < positions_.size())
            prepareBatch(head + 1, following);
    }
}
