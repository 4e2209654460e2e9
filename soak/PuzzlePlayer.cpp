/*
 * Drives a Game through simulated drags and taps: the solver's codes become finger movements, and
 * the game's own state is read back after each to see whether it followed. play gives up at the
 * first failed drag, since the later codes assume the position that the earlier ones left. moveOn
 * needs the solved dialog that a successful play leaves open, so the two are called in turn. Waits
 * are bounded by a number of driver frames, and failures travel as text, where empty means
 * success.
 */
#include "soak/PuzzlePlayer.h"

#include "engine/director/Director.h"
#include "engine/menu/Menu.h"
#include "game/Game.h"
#include "game/dialogs/SolvedDialog.h"
#include "puzzle/Block.h"
#include "puzzle/rules/Board.h"
#include "puzzle/Puzzle.h"

#include <cstdio>

namespace soak {

namespace {

// A drag moves the finger over this many frames; the block follows the finger as it goes.
constexpr int kDragFrames = 4;
// Generous bounds on the frames a settling block (0.08 s), the red block's exit (0.1 s) and the change
// of puzzle (0.5 s out, 0.5 s in) take.
constexpr int kSettleFrames = 30;
constexpr int kDialogFrames = 60;
constexpr int kMoveOnFrames = 180;

// Text beyond 255 characters is cut off by snprintf, so long strings are better appended to the
// result than passed in.
std::string format(const char* pattern, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string cellText(const engine::Point& cell)
{
    return format("column %d row %d", static_cast<int>(cell.x), static_cast<int>(cell.y));
}

// Goes by the block's grid position, so the cell must be the one getGridPos reports; another cell
// that the block covers finds nothing. Tags without a block are skipped.
Block* blockAt(const Puzzle& puzzle, const engine::Point& cell)
{
    for (int index = 0; index < puzzle.getBlockCount(); ++index) {
        Block* block = puzzle.blockWithTag(Puzzle::kFirstBlockTag + index);
        if (block && block->getGridPos() == cell)
            return block;
    }
    return nullptr;
}

// Frame pixels of a point of the node's own space.
engine::Point framePixelOf(const engine::Node& node, const engine::Point& local)
{
    return engine::Director::shared()->convertToUI(node.convertToWorldSpace(local));
}

SolvedDialog* solvedDialog(Game& game)
{
    return dynamic_cast<SolvedDialog*>(game.getCenterNode()->getChildByTag(Game::kSolvedDialogTag));
}

}  // namespace

PuzzlePlayer::PuzzlePlayer(desktop::HeadlessDriver& driver, desktop::DesktopHost& host)
    : driver_(driver), host_(host), solver_(BasicSolver::create())
{
}

// The condition is tested before each step, so no frame runs when it already holds, and once more
// after the last step, so that a change in the final frame still counts.
template <class Done> bool PuzzlePlayer::stepUntil(Done done, int frames)
{
    for (int frame = 0; frame < frames && !done(); ++frame)
        driver_.step();
    return done();
}

PlayOutcome PuzzlePlayer::play(Game& game)
{
    PlayOutcome outcome;
    Puzzle& puzzle = *game.getPuzzle();
    std::string start = puzzle.puzzleString();
    solver_->solveNow(start);
    if (!solver_->foundGoal()) {
        outcome.failure = "the solver finds no solution for " + start;
        return outcome;
    }
    // The solver's list runs from the last move to the first, so it is copied backwards to be
    // played in order.
    std::vector<int32_t> codes(solver_->solution().rbegin(), solver_->solution().rend());
    for (size_t index = 0; index < codes.size(); ++index) {
        std::string failure = drag(game, codes[index], static_cast<int>(index), index + 1 == codes.size());
        if (!failure.empty()) {
            outcome.failure = format("move %zu of %zu (code 0x%04x) from %s: ", index + 1, codes.size(),
                                     static_cast<unsigned>(codes[index]), start.c_str()) +
                              failure;
            return outcome;
        }
    }
    if (!stepUntil([&] { return solvedDialog(game) != nullptr; }, kDialogFrames)) {
        outcome.failure = "no solved dialog after the red block left";
        return outcome;
    }
    outcome.moves = game.moveCount();
    if (outcome.moves != static_cast<int>(codes.size())) {
        outcome.failure = format("the counter shows %d moves after %zu drags", outcome.moves, codes.size());
        return outcome;
    }
    outcome.solved = true;
    return outcome;
}

std::string PuzzlePlayer::drag(Game& game, int32_t code, int index, bool last)
{
    Puzzle& puzzle = *game.getPuzzle();
    // The top two of the code's four hex digits are the start cell: 0x2315 starts at column 2, row
    // 3. The target is left to Puzzle::hintTargetOf.
    engine::Point from(static_cast<float>(code >> 12 & 0xF), static_cast<float>(code >> 8 & 0xF));
    engine::Point to = Puzzle::hintTargetOf(static_cast<uint32_t>(code));
    Block* block = blockAt(puzzle, from);
    if (!block)
        return "no block stands at " + cellText(from);
    // The finger goes as many cells as the block should, in the puzzle's own units; the grid's rows
    // count down while the puzzle's y grows upward.
    const Board& board = *puzzle.getBoard();
    engine::Point centre(block->getContentSize().width / 2, block->getContentSize().height / 2);
    // Rows are subtracted the other way round from columns because the y axes are opposed: going
    // from row 4 to row 2 gives +2 cell heights, which is upward in the puzzle.
    engine::Point along((to.x - from.x) * board.getCellWidth(), (from.y - to.y) * board.getCellHeight());
    engine::Point begin = framePixelOf(*block, centre);
    engine::Point end = engine::Director::shared()->convertToUI(
        puzzle.convertToWorldSpace(block->getPosition() + along));
    driver_.drag(begin.x, begin.y, end.x, end.y, kDragFrames * desktop::HeadlessDriver::kStep);
    // The last move must have solved the puzzle by the time the drag returns; the other moves are
    // given frames to settle first, as a block still on its way would fail the position check
    // below.
    if (last) {
        if (!puzzle.isSolved())
            return "the red block did not reach the exit";
    } else if (!stepUntil([&] { return !puzzle.isBlockMoving(); }, kSettleFrames)) {
        return "the block is still moving";
    }
    if (block->getGridPos() != to)
        return "the block went to " + cellText(block->getGridPos()) + " instead of " + cellText(to);
    // The index counts from 0, so after the first drag the counter must show 1. A drag that
    // counted twice or not at all is caught here, at its own move.
    if (game.moveCount() != index + 1)
        return format("the counter shows %d", game.moveCount());
    if (host_.hasOpenAlert())
        return "an alert opened: " + host_.openAlert().title;
    return {};
}

std::string PuzzlePlayer::moveOn(Game& game)
{
    SolvedDialog* dialog = solvedDialog(game);
    engine::Menu* menu = dialog ? dialog->getMenu() : nullptr;
    // The child count is checked before Next is taken by its place, index 1, in the menu.
    if (!menu || menu->getChildren().size() != 3)
        return "the solved dialog has no Menu, Next and Retry";
    engine::Node* next = menu->getChildren()[1].get();
    const engine::Size& size = next->getContentSize();
    engine::Point at = framePixelOf(*next, engine::Point(size.width / 2, size.height / 2));
    driver_.tap(at.x, at.y);
    Puzzle& puzzle = *game.getPuzzle();
    engine::Menu* buttons = game.getButtonMenu();
    bool ready = stepUntil(
        [&] {
            // The dialog's going is not enough: the puzzle's actions must have ended and the
            // button menu must take touches again, or the next drag could come too early.
            return !solvedDialog(game) && puzzle.numberOfRunningActions() == 0 && buttons &&
                   buttons->isTouchEnabled();
        },
        kMoveOnFrames);
    // Tested before the timeout, so that an open alert is what gets reported when both happen.
    if (host_.hasOpenAlert())
        return "an alert opened: " + host_.openAlert().title;
    return ready ? std::string() : "the next puzzle did not come in after Next";
}

}  // namespace soak
