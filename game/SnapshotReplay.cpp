/*
 * Rebuilds a saved position by playing its packed move records on a freshly loaded puzzle,
 * stopping with a reason in fault at the first thing that does not fit. replaySnapshot() compares
 * the block counts, then runs replayMoves(), replayRedo() and, for a guiding hint, restoreGuide().
 * The order matters: the redo moves start from the position the history ends in. Both replays go
 * through slide(), which changes the board and the block's cell together.
 */
#include "game/SnapshotReplay.h"

#include "puzzle/Block.h"
#include "puzzle/rules/Board.h"
#include "puzzle/Puzzle.h"

#include <vector>

namespace {

// A move record's block and the cell it moved from.
struct Move {
    int tag = 0;
    engine::Point from;
};

// A record is tag * 256 + x * 16 + y, so x and y must lie in 0 to 15. For example, 25908 gives tag
// 25908 / 256 = 101, x = 1619 % 16 = 3 and y = 25908 % 16 = 4.
Move decodeRecord(int record)
{
    return {record / 256, engine::Point(static_cast<float>(record / 16 % 16), static_cast<float>(record % 16))};
}

std::string cellText(const engine::Point& cell)
{
    return "(" + std::to_string(static_cast<int>(cell.x)) + ", " + std::to_string(static_cast<int>(cell.y)) + ")";
}

engine::Point pointOf(const PuzzleSnapshot::Cell& cell)
{
    return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
}

// Slides the block to `to` as a move of the board does; empty when it may, otherwise why not.
std::string slide(Block& block, const engine::Point& to)
{
    engine::Point from = block.getGridPos();
    if (to == from)
        return "it does not move";
    // A horizontal block must keep its row and a vertical one its column.
    if (block.isHorizontal() ? to.y != from.y : to.x != from.x)
        return "it would leave its axis for " + cellText(to);
    // The block's own cell is set only after the board has accepted the move, so a refusal leaves
    // it as it was.
    if (!block.moveOnBoard(static_cast<int>(to.x), static_cast<int>(to.y)))
        return "the way to " + cellText(to) + " is not free";
    block.setGridPos(to);
    return {};
}

bool replayMoves(Puzzle& puzzle, const PuzzleSnapshot& snapshot, std::string& fault)
{
    Board& board = *puzzle.getBoard();
    size_t count = snapshot.moves.size();
    // Where each move leads: where its block's next move starts, or the block's cell at the end.
    std::vector<engine::Point> destinations(count);
    std::vector<bool> later(snapshot.cells.size(), false);
    std::vector<engine::Point> next(snapshot.cells.size());
    for (size_t i = 0; i < snapshot.cells.size(); ++i)
        next[i] = pointOf(snapshot.cells[i]);
    // Walking backwards gives each move its end. If a block moves from (0, 2), then from (3, 2),
    // and ends on (1, 2), the second move is given (1, 2) and the first (3, 2).
    for (size_t i = count; i-- > 0;) {
        Move move = decodeRecord(snapshot.moves[i]);
        size_t index = static_cast<size_t>(move.tag - Puzzle::kFirstBlockTag);
        // A tag below the first one wraps to a huge index in the cast; both tests run before the
        // index is used.
        if (move.tag < Puzzle::kFirstBlockTag || index >= next.size()) {
            fault = "move " + std::to_string(i + 1) + " names block " + std::to_string(move.tag) + ", which it has not";
            return false;
        }
        destinations[i] = next[index];
        next[index] = move.from;
        later[index] = true;
    }
    for (size_t i = 0; i < count; ++i) {
        Move move = decodeRecord(snapshot.moves[i]);
        Block* block = puzzle.blockWithTag(move.tag);
        // Destinations are chained per block, so a wrong start shows at a block's first move,
        // where the loaded layout and the history disagree.
        if (!block || block->getGridPos() != move.from) {
            fault = "move " + std::to_string(i + 1) + " starts at " + cellText(move.from) + ", where block " +
                    std::to_string(move.tag) + " does not stand";
            return false;
        }
        if (std::string why = slide(*block, destinations[i]); !why.empty()) {
            fault = "move " + std::to_string(i + 1) + " of block " + std::to_string(move.tag) + ": " + why;
            return false;
        }
        // Recorded only once the slide has succeeded, in the order of the snapshot.
        puzzle.addMoveRecord(move.tag, move.from);
    }
    for (size_t i = 0; i < snapshot.cells.size(); ++i) {
        Block* block = puzzle.blockWithTag(Puzzle::kFirstBlockTag + static_cast<int>(i));
        engine::Point cell = pointOf(snapshot.cells[i]);
        // This also catches blocks that no record names: their loaded cell has to match the
        // snapshot's.
        if (block->getGridPos() != cell) {
            fault = "block " + std::to_string(block->getTag()) + " stands at " + cellText(block->getGridPos()) +
                    " after the moves, not at " + cellText(cell);
            return false;
        }
        // With 6 columns, a red block of length 2 is refused at x = 4, since 4 + 2 reaches 6, and
        // accepted at x = 3.
        if (block->isRed() && block->getGridPos().x + static_cast<float>(block->getLength()) >= board.getColumns()) {
            fault = "the red block stands at the exit: the puzzle was solved";
            return false;
        }
    }
    return true;
}

// The undone moves are redone in turn, the most recent undo first, each from where its block stands,
// and then taken back again; they become the puzzle's redo list.
bool replayRedo(Puzzle& puzzle, const PuzzleSnapshot& snapshot, std::string& fault)
{
    std::vector<std::pair<Block*, engine::Point>> redone;
    // The newest undo is last in the list. In a redo record the cell is where the move leads, not
    // where it starts, so the start is kept in before for the way back.
    for (size_t i = snapshot.redo.size(); i-- > 0;) {
        Move move = decodeRecord(snapshot.redo[i]);
        Block* block = puzzle.blockWithTag(move.tag);
        engine::Point before = block ? block->getGridPos() : engine::Point();
        std::string why = block ? slide(*block, move.from) : "it names no block of the puzzle";
        if (!why.empty()) {
            fault = "undone move " + std::to_string(snapshot.redo.size() - i) + " cannot be redone: " + why;
            return false;
        }
        redone.emplace_back(block, before);
    }
    // Taken back in reverse, since a later redo may stand on cells that an earlier one left free.
    // Each step retraces a way just travelled, so its result is not looked at.
    for (auto back = redone.rbegin(); back != redone.rend(); ++back)
        slide(*back->first, back->second);
    // Added in stored order, which keeps the newest undo at the end.
    for (int record : snapshot.redo) {
        Move move = decodeRecord(record);
        puzzle.addRedoRecord(move.tag, move.from);
    }
    return true;
}

bool restoreGuide(Puzzle& puzzle, const PuzzleSnapshot& snapshot, std::string& fault)
{
    size_t index = static_cast<size_t>(snapshot.hintStepIndex);
    // The checks all come before the first change to the solver or the hint state, so a refused
    // guide leaves both untouched.
    if (static_cast<uint32_t>(snapshot.solution[index]) != snapshot.hintStepCode) {
        fault = "the guide's step is not the one its solution holds";
        return false;
    }
    if (!puzzle.blockWithTag(snapshot.hintBlockTag)) {
        fault = "the guide names block " + std::to_string(snapshot.hintBlockTag) + ", which the puzzle has not";
        return false;
    }
    if (snapshot.hintHistory.size() > snapshot.moves.size()) {
        fault = "the guide followed more moves than were made";
        return false;
    }
    for (int record : snapshot.hintHistory) {
        // A record of -1 is accepted as one that names no block.
        if (record != -1 && !puzzle.blockWithTag(record)) {
            fault = "the guide's history names block " + std::to_string(record) + ", which the puzzle has not";
            return false;
        }
    }
    // The solution, step and history are put in place before the guide is shown from them.
    puzzle.getSolver()->takeSolution(snapshot.solution);
    puzzle.setHintActive(true);
    puzzle.setHintStepIndex(snapshot.hintStepIndex);
    puzzle.setHintStepCode(snapshot.hintStepCode);
    for (int record : snapshot.hintHistory)
        puzzle.addHintRecord(record);
    puzzle.displayHintGuideFromStep(snapshot.hintStepCode, snapshot.hintBlockTag);
    return true;
}

}  // namespace

bool replaySnapshot(Puzzle& puzzle, const PuzzleSnapshot& snapshot, std::string& fault)
{
    // Equal counts let the later loops match cell i with the block tagged kFirstBlockTag + i.
    if (snapshot.cells.size() != static_cast<size_t>(puzzle.getBlockCount())) {
        fault = "it holds " + std::to_string(snapshot.cells.size()) + " blocks, the puzzle " +
                std::to_string(puzzle.getBlockCount());
        return false;
    }
    if (!replayMoves(puzzle, snapshot, fault) || !replayRedo(puzzle, snapshot, fault))
        return false;
    if (snapshot.hint == PuzzleSnapshot::Hint::Guiding && !restoreGuide(puzzle, snapshot, fault))
        return false;
    return true;
}
