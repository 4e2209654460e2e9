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
    // Appends the move codes from position `index` back to the start, last move first.
    void traceWithState(uint32_t index);

    // The blocks of the start position, which name every position the search reaches by a key.
    BlockLanes lanes_;
    // The parent map and, in record order, the queue.
    KeyStore positions_;
    std::vector<int32_t> solution_;
    bool foundGoal_ = false;
};
