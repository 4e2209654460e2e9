/*
 * Solves a real puzzle, turns the solver's answer into key presses and plays them through the
 * window loop. keysForSolution works ahead of play: it reads the blocks' starting cells once and
 * then tracks the moves itself, so its keys are right only if the game moves blocks as predicted.
 * The test then compares the game's state and move count with the solution.
 */
#include "desktop/support/GameWindowFixture.h"

#include "engine/base/RefPtr.h"
#include "puzzle/solver/BasicSolver.h"

#include <gtest/gtest.h>

#include <map>

namespace window_testing {
namespace {

using engine::Point;

using KeyboardSolveTest = GameWindowFixture;

// The keys that play a solver's solution: per move, Tab until its block is selected (blocks in tag
// order), the arrow as many times as the move's distance, Return.
std::vector<WindowStep> keysForSolution(Puzzle& puzzle, const std::vector<int32_t>& solution)
{
    std::map<int, Point> cells;
    for (int i = 0; i < puzzle.getBlockCount(); ++i)
        cells[Puzzle::kFirstBlockTag + i] = puzzle.blockWithTag(Puzzle::kFirstBlockTag + i)->getGridPos();
    std::vector<WindowStep> steps = {{{}, 0.2f}};
    int selected = -1;
    const int count = puzzle.getBlockCount();
    // The solver's list is read from its end, since the first move to play is stored last.
    for (auto it = solution.rbegin(); it != solution.rend(); ++it) {
        // A move packs x, y, direction and distance into four bits apiece, from high to low:
        // 0x2413 is the block at x 2, y 4, direction 1, distance 3.
        const uint32_t code = static_cast<uint32_t>(*it);
        const Point from(static_cast<float>((code >> 12) & 15), static_cast<float>((code >> 8) & 15));
        const unsigned direction = (code >> 4) & 15;
        const int distance = static_cast<int>(code & 15);
        int index = -1;
        for (const auto& [tag, cell] : cells)
            if (cell == from)
                index = tag - Puzzle::kFirstBlockTag;
        EXPECT_GE(index, 0) << "no block at " << from.x << "," << from.y;
        WindowStep step;
        // Tab wraps after the last block: from -1, index 2 takes three Tabs; from 4 to 1 among six
        // blocks also takes three. No Tab is sent when the same block moves again.
        for (int at = selected; at != index; at = (at + 1) % count)
            step.events.push_back(keyDown(SDLK_TAB));
        selected = index;
        SDL_Keycode arrow = direction == BasicSolver::kLeft    ? SDLK_LEFT
                            : direction == BasicSolver::kRight ? SDLK_RIGHT
                            : direction == BasicSolver::kUp    ? SDLK_UP
                                                               : SDLK_DOWN;
        for (int i = 0; i < distance; ++i)
            step.events.push_back(keyDown(arrow));
        step.events.push_back(keyDown(SDLK_RETURN));
        step.wait = 0.15f;
        steps.push_back(step);
        // Later moves name a block by the cell it has reached, so the map must follow each move.
        Point& cell = cells[Puzzle::kFirstBlockTag + index];
        cell = Point(cell.x + (direction == BasicSolver::kRight ? distance : direction == BasicSolver::kLeft ? -distance : 0),
                     cell.y + (direction == BasicSolver::kDown ? distance : direction == BasicSolver::kUp ? -distance : 0));
    }
    return steps;
}

TEST_F(KeyboardSolveTest, AWholePuzzleIsSolvedFromTheKeyboardInTheMinimumMoves)
{
    openGame(1, 0);
    Puzzle* puzzle = game->getPuzzle();
    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    solver->solveNow(puzzle->puzzleString());
    const std::vector<int32_t> solution = solver->solution();
    ASSERT_GE(solution.size(), 5u) << "a puzzle of some length";
    std::vector<WindowStep> steps = keysForSolution(*puzzle, solution);
    // Time for the last move to finish and the dialog to appear.
    steps.push_back({{}, 2.0f});
    play(steps);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(puzzle->isSolved());
    EXPECT_EQ(game->moveCount(), static_cast<int>(solution.size()));
    EXPECT_EQ(puzzle->getMoveHistory().size(), solution.size());
    EXPECT_NE(dialog(Game::kSolvedDialogTag), nullptr) << "the solved dialog shows";
}

}  // namespace
}  // namespace window_testing
