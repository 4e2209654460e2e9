#include "tools/solve/FarthestPosition.h"

#include "puzzle/solver/BasicSolver.h"
#include "puzzle/solver/PositionStore.h"

#include <vector>

namespace tools {

FarthestPosition farthestPosition(const std::string& state)
{
    // Record the whole reachable set with every position's neighbours. Slides can be undone,
    // so the neighbours are the same in both directions.
    PositionStore positions;
    std::vector<uint32_t> neighbours;
    std::vector<size_t> firstNeighbour{0};
    std::vector<uint32_t> goals;
    positions.record(PackedState::fromString(state), PositionStore::kRoot);
    for (uint32_t index = 0; index < positions.size(); ++index) {
        PackedState packed = positions.state(index);
        if (BasicSolver::isGoalWithState(packed))
            goals.push_back(index);
        BasicSolver::exploreFromState(packed, [&](const PackedState& next) {
            neighbours.push_back(positions.record(next, index).first);
        });
        firstNeighbour.push_back(neighbours.size());
    }

    // Breadth-first outward from every solved position at once.
    std::vector<int> moves(positions.size(), -1);
    for (uint32_t goal : goals)
        moves[goal] = 0;
    std::vector<uint32_t> queue = goals;
    for (size_t head = 0; head < queue.size(); ++head) {
        uint32_t at = queue[head];
        for (size_t edge = firstNeighbour[at]; edge < firstNeighbour[at + 1]; ++edge) {
            uint32_t next = neighbours[edge];
            if (moves[next] < 0) {
                moves[next] = moves[at] + 1;
                queue.push_back(next);
            }
        }
    }

    FarthestPosition farthest;
    farthest.reachable = positions.size();
    for (uint32_t index = 0; index < positions.size(); ++index) {
        if (moves[index] > farthest.moves) {
            farthest.moves = moves[index];
            char cells[BasicSolver::kCells];
            positions.state(index).unpack(cells);
            farthest.state.assign(cells, sizeof cells);
        }
    }
    return farthest;
}

}  // namespace tools
