#pragma once

#include "desktop/DesktopHost.h"
#include "desktop/headless/HeadlessDriver.h"
#include "engine/base/RefPtr.h"
#include "puzzle/solver/BasicSolver.h"

#include <string>

class Game;

namespace soak {

// What playing one puzzle came to: the moves made, or what went wrong, told precisely enough to
// replay it (the move, its code, where the block should have gone and where it went).
struct PlayOutcome {
    bool solved = false;
    int moves = 0;
    std::string failure;
};

// Plays the game's current puzzle as a person would who knows a shortest solution: the solver
// solves the start position, and each move of its solution, first to last, is a finger dragged on
// the block from its centre along its axis, with the frames stepped until the block has settled.
// Playing ends when the solved dialog is up. moveOn then presses the dialog's Next and steps until
// the next puzzle has come in and takes input.
class PuzzlePlayer {
public:
    PuzzlePlayer(desktop::HeadlessDriver& driver, desktop::DesktopHost& host);

    PlayOutcome play(Game& game);
    // Empty when the next puzzle is ready, otherwise what went wrong.
    std::string moveOn(Game& game);

private:
    // One move of the solution; empty when the block went where the code says.
    std::string drag(Game& game, int32_t code, int index, bool last);
    // Steps frames until `done` holds, at most `frames` of them; whether it came to hold.
    template <class Done> bool stepUntil(Done done, int frames);

    desktop::HeadlessDriver& driver_;
    desktop::DesktopHost& host_;
    engine::RefPtr<BasicSolver> solver_;
};

}  // namespace soak
