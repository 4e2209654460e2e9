#pragma once

#include <cstddef>
#include <string>

namespace tools {

struct FarthestPosition {
    // A reachable position that needs the most moves to solve, the first one found when several
    // tie; empty when no reachable position is solved.
    std::string state;
    // Its shortest solution's length, or -1 when no reachable position is solved.
    int moves = -1;
    // The number of positions reachable from the start, the start included.
    size_t reachable = 0;
};

// Searches every position reachable from a decodable state string and returns the one
// farthest from being solved.
FarthestPosition farthestPosition(const std::string& state);

}  // namespace tools
