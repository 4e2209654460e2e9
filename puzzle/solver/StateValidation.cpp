/*
 * Checks that a state string can be cut into whole blocks and words the first fault for a person
 * to read. findStateFault tests the length, then the characters, then the runs in rows and
 * columns, and each stage relies on the ones before it. isDecodableState turns the resulting fault
 * into text.
 */
#include "puzzle/solver/StateValidation.h"

#include "puzzle/solver/BasicSolver.h"

namespace {

constexpr std::string_view kEntities = ".X23BC";

// Checks the runs of `set` characters along one row (rowStep 0) or one column (columnStep 0).
StateFault checkRuns(std::string_view state, int row, int column, int rowStep, int columnStep, std::string_view set)
{
    // Each pass handles one whole run and then jumps to the cell after it, so a run is judged
    // once, from its first cell.
    for (int position = 0; position < BasicSolver::kRows;) {
        int atRow = row + rowStep * position;
        int atColumn = column + columnStep * position;
        char entity = BasicSolver::entityFromState(state, atRow, atColumn);
        int end = position + 1;
        // The scan has no bound of its own: at the edge it asks for a cell one past the grid and
        // relies on getting a different character there.
        while (BasicSolver::entityFromState(state, row + rowStep * end, column + columnStep * end) == entity)
            ++end;
        int length = BasicSolver::lengthOfBlock(entity);
        int run = end - position;
        // The set test comes first, so the remainder is taken only for characters that form blocks
        // in this direction. With length 2, a run of 4 passes as two blocks, 1 is a ShortRun and 3
        // is a LongRun.
        if (BasicSolver::isEntity(entity, set) && run % length != 0) {
            StateFault fault;
            fault.kind = run < length ? StateFault::Kind::ShortRun : StateFault::Kind::LongRun;
            fault.character = entity;
            fault.row = atRow;
            fault.column = atColumn;
            fault.run = run;
            fault.alongRow = rowStep == 0;
            fault.blockLength = length;
            return fault;
        }
        position = end;
    }
    return {};
}

}  // namespace

StateFault findStateFault(std::string_view state)
{
    StateFault fault;
    if (state.size() != BasicSolver::kCells) {
        fault.kind = StateFault::Kind::Length;
        fault.length = state.size();
        return fault;
    }
    for (size_t index = 0; index < state.size(); ++index) {
        if (kEntities.find(state[index]) == std::string_view::npos) {
            fault.kind = StateFault::Kind::UnknownCharacter;
            fault.index = index;
            fault.character = state[index];
            return fault;
        }
    }
    for (int line = 0; line < BasicSolver::kRows; ++line) {
        // When row and column of the same number both have a fault, the row's is returned.
        for (const StateFault& found : {checkRuns(state, line, 0, 0, 1, BasicSolver::kHorizontal),
                                        checkRuns(state, 0, line, 1, 0, BasicSolver::kVertical)})
            if (found.kind != StateFault::Kind::None)
                return found;
    }
    return fault;
}

bool isDecodableState(std::string_view state, std::string& reason)
{
    StateFault fault = findStateFault(state);
    switch (fault.kind) {
    case StateFault::Kind::None: return true;
    case StateFault::Kind::Length:
        reason = "a state has 36 characters, this one has " + std::to_string(fault.length);
        break;
    case StateFault::Kind::UnknownCharacter:
        reason = "unknown character '" + std::string(1, fault.character) + "' at index " + std::to_string(fault.index);
        break;
    case StateFault::Kind::ShortRun:
    case StateFault::Kind::LongRun:
        // Only the coordinate that stays fixed along the run is named, counted from 0.
        reason = "a run of " + std::to_string(fault.run) + " '" + fault.character + "' in "
            + (fault.alongRow ? "row " + std::to_string(fault.row) : "column " + std::to_string(fault.column))
            + " is not made of blocks of length " + std::to_string(fault.blockLength);
        break;
    }
    return false;
}
