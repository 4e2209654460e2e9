/*
 * Checks a typed or pasted board, finds its shortest solution and turns it into block descriptors.
 * checkCustomPosition strips whitespace, then tests length, shape, red block and solvability in
 * that order, stopping at the first fault; each stage relies on what the earlier ones have
 * established. The result carries the cleaned state, from which blockDescriptors later cuts the
 * single blocks.
 */
#include "puzzle/CustomPosition.h"

#include "puzzle/rules/BoardString.h"
#include "puzzle/solver/BasicSolver.h"
#include "puzzle/solver/SolverSearch.h"

#include <algorithm>

namespace {

bool isWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A byte that continues a UTF-8 sequence rather than starting a character.
bool isContinuation(char c)
{
    // Such bytes have 10 as their top two bits: in the pair C3 A9, A9 matches and C3 does not, so
    // the pair counts as one character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t characterCount(std::string_view text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

// The character (a whole UTF-8 sequence) that starts at byte `at`.
std::string characterAt(std::string_view text, size_t at)
{
    // Expects `at` to lie inside the text and on the first byte of a character.
    size_t end = at + 1;
    while (end < text.size() && isContinuation(text[end]))
        ++end;
    return std::string(text.substr(at, end - at));
}

constexpr std::string_view kEntities = ".X23BC";

// Fills in the fault of a text of 36 characters that does not decode into blocks.
void describeShape(CustomPosition& position, const StateFault& shape)
{
    const std::string& state = position.state;
    switch (shape.kind) {
    case StateFault::Kind::None: break;
    case StateFault::Kind::Length:
    case StateFault::Kind::UnknownCharacter: {
        // 36 characters, of which some take more than one byte, or a byte outside the set.
        size_t at = 0;
        // Stops at the first byte outside the set. For 35 dots with an é at index 2 the state has
        // 37 bytes but 36 characters, and the fault reports index 2 and the whole é.
        while (at < state.size() && kEntities.find(state[at]) != std::string_view::npos)
            ++at;
        position.fault = CustomPosition::Fault::UnknownCharacter;
        position.index = characterCount(std::string_view(state).substr(0, at));
        position.character = characterAt(state, at);
        break;
    }
    case StateFault::Kind::ShortRun:
        position.fault = CustomPosition::Fault::ShortBlock;
        position.shape = shape;
        break;
    case StateFault::Kind::LongRun:
        position.fault = CustomPosition::Fault::Overlap;
        position.shape = shape;
        break;
    }
}

// The red block's faults: none, several, or not on the exit's row. Runs are whole blocks here.
void checkRedBlock(CustomPosition& position)
{
    const std::string& state = position.state;
    size_t first = state.find('X');
    if (first == std::string::npos) {
        position.fault = CustomPosition::Fault::NoRedBlock;
        return;
    }
    // One red block covers two cells, so more than two X cells mean a second one.
    if (std::count(state.begin(), state.end(), 'X') > 2) {
        position.fault = CustomPosition::Fault::SeveralRedBlocks;
        return;
    }
    // The state is stored row by row, so dividing by the column count gives the row: with six
    // columns, index 12 or 16 is row 2.
    position.redRow = static_cast<int>(first) / BasicSolver::kColumns;
    if (position.redRow != CustomPosition::kExitRow)
        position.fault = CustomPosition::Fault::RedOffExitRow;
    else if (BasicSolver::isGoalWithState(state))
        position.fault = CustomPosition::Fault::AlreadySolved;
}

}  // namespace

CustomPosition checkCustomPosition(std::string_view text)
{
    CustomPosition position;
    for (char c : text)
        if (!isWhitespace(c))
            position.state += c;
    // Counted in characters, not bytes, so a board with one accented letter is reported for that
    // letter and not for its length.
    position.count = characterCount(position.state);
    if (position.count != BasicSolver::kCells) {
        position.fault = CustomPosition::Fault::Length;
        return position;
    }
    describeShape(position, findStateFault(position.state));
    if (!position.isPlayable())
        return position;
    checkRedBlock(position);
    if (!position.isPlayable())
        return position;

    // Comes last because it is the costly step and needs a well-formed state. A search that fails
    // and one that ends without reaching the goal give the same fault; the reason text is not
    // passed on.
    SolverSearch search;
    std::string reason;
    if (!search.solve(position.state, reason) || !search.foundGoal())
        position.fault = CustomPosition::Fault::Unsolvable;
    else
        position.minimum = static_cast<unsigned>(search.solution().size());
    return position;
}

std::vector<uint32_t> CustomPosition::blockDescriptors() const
{
    std::vector<uint32_t> descriptors;
    if (!isPlayable())
        return descriptors;
    // Needs the full state that checkCustomPosition leaves, as the cells are indexed without a
    // bounds check.
    std::vector<bool> covered(state.size(), false);
    for (int index = 0; index < BasicSolver::kCells; ++index) {
        char entity = state[static_cast<size_t>(index)];
        // Scanning row by row, the first cell of a block not yet covered is its left or top end.
        // In a run 2222 at indices 6 to 9, index 6 covers 6 and 7, so index 8 starts a second
        // block.
        if (entity == '.' || covered[static_cast<size_t>(index)])
            continue;
        bool horizontal = BasicSolver::isEntity(entity, BasicSolver::kHorizontal);
        int length = BasicSolver::lengthOfBlock(entity);
        // Distance between neighbouring cells of a block in the string: with six columns, a C at
        // index 4 covers 4, 10 and 16.
        int stride = horizontal ? 1 : BasicSolver::kColumns;
        for (int cell = 0; cell < length; ++cell)
            covered[static_cast<size_t>(index + cell * stride)] = true;
        descriptors.push_back(packBlockDescriptor(index % BasicSolver::kColumns, index / BasicSolver::kColumns,
                                                  horizontal ? 1 : 0, entity == 'X' ? 1 : 0, length));
    }
    return descriptors;
}
