#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

// What a puzzle tells the scene that plays it: the move counter, input, the hint and the end of the
// puzzle. The scene sets itself as its puzzle's listener and clears it when it goes; a puzzle with
// no listener goes on and tells no one.
class PuzzleListener {
public:
    virtual int moveCount() const = 0;
    virtual void setMoveCount(int count) = 0;
    // Shows the move counter and enables the undo and reset buttons while it is not 0.
    virtual void updateMoveCount() = 0;
    // Turns the scene's buttons and the dragging of blocks on or off together.
    virtual void puzzleReady(bool ready) = 0;
    // The first step of a hint is on the board: the first time ever the scene shows the hint tutorial,
    // which gives input back when it is dismissed; otherwise input comes back at once.
    virtual void showHintTutorial() = 0;
    // Puts the hint button in the state that matches the hint points and the hint; the puzzle calls it
    // when a guide ends on its own (a solve without a solution).
    virtual void updateHintButton() {}
    // The panel shown on the puzzle while the solver runs, not yet added to a parent; null for none.
    virtual engine::Node* createWaitingDialog(const std::string& message) { return nullptr; }
    // The red block has left the board.
    virtual void puzzleSolved() = 0;
    virtual void stopTimer() = 0;
    virtual void enableMenuList(bool enabled) = 0;

protected:
    ~PuzzleListener() = default;
};
