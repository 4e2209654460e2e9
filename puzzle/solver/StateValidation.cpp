#include "puzzle/solver/StateValidation.h"

#include "puzzle/solver/BasicSolver.h"

namespace {

constexpr std::string_view kEntities = ".X23BC";

// Checks the runs of `set` characters along one row (rowStep 0) or one column (columnStep 0).
bool checkRuns(std::string_view state, int row, int column, int rowStep, int columnStep, std::string_view set,
               std::string& reason)
{
    for (int position = 0; position < BasicSolver::kRows;) {
        char entity = BasicSolver::entityFromState(state, row + rowStep * position, column + columnStep * position);
        int end = position + 1;
        while (BasicSolver::entityFromState(state, row + rowStep * end, column + columnStep * end) == entity)
            ++end;
        int length = BasicSolver::lengthOfBlock(entity);
        if (BasicSolver::isEntity(entity, set) && (end - position) % length != 0) {
            reason = "a run of " + std::to_string(end - position) + " '" + entity + "' in "
                + (rowStep == 0 ? "row " + std::to_string(row) : "column " + std::to_string(column))
                + " is not made of blocks of length " + std::to_string(length);
            return false;
        }
        position = end;
    }
    return true;
}

}  // namespace

bool isDecodableState(std::string_view state, std::string& reason)
{
    if (state.size() != BasicSolver::kCells) {
        reason = "a state has 36 characters, this one has " + std::to_string(state.size());
        return false;
    }
    for (size_t index = 0; index < state.size(); ++index) {
        if (kEntities.find(state[index]) == std::string_view::npos) {
            reason = "unknown character '" + std::string(1, state[index]) + "' at index " + std::to_string(index);
            return false;
        }
    }
    for (int line = 0; line < BasicSolver::kRows; ++line) {
        if (!checkRuns(state, line, 0, 0, 1, BasicSolver::kHorizontal, reason)
            || !checkRuns(state, 0, line, 1, 0, BasicSolver::kVertical, reason))
            return false;
    }
    return true;
}
