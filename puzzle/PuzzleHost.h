#pragma once

#include <memory>
#include <string>

class Board;
struct sqlite3;

namespace engine {
class Node;
}  // namespace engine

// What a puzzle and its blocks need from the scene that plays them and from the application around
// it. The game scene implements it. The two hooks let a puzzle keep its host alive: a
// reference-counted implementation retains and releases itself in them.
class PuzzleHost {
public:
    virtual void puzzleHostRetain() = 0;
    virtual void puzzleHostRelease() = 0;

    // The scene: its board, its move counter and the calls it receives.
    virtual Board* board() = 0;
    virtual int moveCount() const = 0;
    virtual void setMoveCount(int count) = 0;
    // Shows the move counter and enables the undo and reset buttons while it is not 0.
    virtual void updateMoveCount() = 0;
    // Turns the scene's buttons and the dragging of blocks on or off together.
    virtual void puzzleReady(bool ready) = 0;
    // The first step of a hint is on the board: the first time ever the host shows the hint tutorial,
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

    // The application: the read-only puzzle database, sound effects, the in-memory statistics and the
    // achievements front.
    virtual sqlite3* puzzlesDb() = 0;
    virtual bool playSound(const std::string& name) = 0;
    virtual void increaseValueForStat(const std::string& name) = 0;
    virtual double valueForStat(const std::string& name) = 0;
    virtual void updateAchievement(const std::string& identifier, double percent, bool show) = 0;

protected:
    ~PuzzleHost() = default;
};

// Holds one hook reference to a host for as long as it points at it.
struct PuzzleHostRelease {
    void operator()(PuzzleHost* host) const { host->puzzleHostRelease(); }
};
using RetainedPuzzleHost = std::unique_ptr<PuzzleHost, PuzzleHostRelease>;

inline RetainedPuzzleHost retainPuzzleHost(PuzzleHost* host)
{
    if (host)
        host->puzzleHostRetain();
    return RetainedPuzzleHost(host);
}
