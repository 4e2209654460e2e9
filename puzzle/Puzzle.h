#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"
#include "puzzle/PuzzleListener.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/solver/BasicSolver.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Block;
class Board;

// The node that holds the blocks of the puzzle being played, sized like the board. It places a stored
// puzzle, read through its services, on the board, keeps the history of counted moves so that they can be
// undone, turns the dragging of its blocks on and off, writes the position as the solver's state
// string and keeps the state of the hint guide.
//
// Blocks are children tagged 2000, 2001, ... in the order of the board string. A move record is the
// decimal text of tag * 256 + x * 16 + y, with (x, y) the moved block's grid position before the move.
//
// What the puzzle tells its scene goes to its listener, a plain pointer that the scene clears when it
// goes and the puzzle drops when it is cleaned up; the services it is made with must outlive it.
class Puzzle : public engine::Node {
public:
    static constexpr int kFirstBlockTag = 2000;

    static Puzzle* createWithGame(PuzzleListener* game, Board* board, PuzzleServices* services);
    // Keeps the listener (which may be null), the board and the services and creates the solver. False
    // (logged) without a board or services.
    bool initWithGame(PuzzleListener* game, Board* board, PuzzleServices* services);

    // Loads puzzle `puzzle` of pack `pack` (both from 0); false when the services have no such puzzle,
    // with nothing changed but the move history, which is emptied. The caller removes the blocks of
    // the previous puzzle first. A block whose sprite frame is not loaded, or that does not lie on
    // empty cells of the board, is logged and skipped; the blocks that are made are tagged in order
    // without gaps.
    bool loadPuzzle(int puzzle, int pack);
    // Loads blocks given as board-string descriptors as a puzzle of no pack (puzzle and pack number
    // -1) whose minimum is `minimum`, as loadPuzzle places them. The caller removes the blocks of
    // the previous puzzle first.
    void loadBlocks(const std::vector<uint32_t>& descriptors, int minimum);
    // Adds the block as a child at z-order 0 and writes it onto the board.
    void addBlock(Block* block);
    // The position as the solver reads it: one character per cell, row-major from the top-left, "."
    // empty, "X" the red block, "2"/"3" horizontal and "B"/"C" vertical blocks of length 2/3. Built
    // from the blocks' grid positions.
    std::string puzzleString() const;
    // Every block back to where the puzzle started; the move history is emptied, the hint history kept.
    void restartPuzzle();
    // Takes back the most recent counted move and decrements the listener's move counter; the move goes
    // to the redo history. Nothing while a block is moving, with an empty history, or when the
    // recorded block is not a child any more.
    void undoMove();
    // Moves the block of the most recent undo forward again, counted as a move (see Block::redoMove).
    // Nothing while a block is moving or with an empty redo history. Loading, restarting and any
    // move made by hand empty the redo history.
    void redoMove();
    bool canRedo() const { return !redoHistory_.empty(); }
    void clearRedoHistory() { redoHistory_.clear(); }
    // The undone moves, most recent last, each the move record of where its block moved back from.
    const std::vector<std::string>& getRedoHistory() const { return redoHistory_; }
    void addRedoRecord(int tag, const engine::Point& gridPos) { redoHistory_.push_back(moveRecord(tag, gridPos)); }
    // Whether any block is being dragged or runs one of its movement actions.
    bool isBlockMoving() const;
    // Turns dragging on or off for every block; with a hint active, for the hint block only.
    void setIsTouchEnabled(bool enabled);

    // The move history, oldest first.
    static std::string moveRecord(int tag, const engine::Point& gridPos);
    void addMoveRecord(int tag, const engine::Point& gridPos) { moveHistory_.push_back(moveRecord(tag, gridPos)); }
    const std::vector<std::string>& getMoveHistory() const { return moveHistory_; }
    // The hint history: per move made while a hint is active, the moved block's tag if it was the hint
    // block, else "-1".
    void addHintRecord(int tag) { hintHistory_.push_back(std::to_string(tag)); }
    const std::vector<std::string>& getHintHistory() const { return hintHistory_; }

    // The block child with this tag, or null.
    Block* blockWithTag(int tag) const;

    PuzzleListener* getGame() const { return game_; }
    // The scene the puzzle tells of its moves; null when it has gone.
    void setGame(PuzzleListener* game) { game_ = game; }
    PuzzleServices& getServices() const { return *services_; }
    Board* getBoard() const { return board_.get(); }
    BasicSolver* getSolver() const { return solver_.get(); }
    // Set when the red block reaches the exit during a drag; cleared by loading.
    bool isSolved() const { return solved_; }
    void setSolved(bool solved) { solved_ = solved; }
    bool areBlocksEnabled() const { return blocksEnabled_; }
    int getPuzzleNumber() const { return puzzleNumber_; }
    int getPackNumber() const { return packNumber_; }
    int getMinimumMoves() const { return minimumMoves_; }
    int getBlockCount() const { return blockCount_; }

    // Hint guide state: whether a hint is on the board, the tag of the block its current step moves,
    // and that step as a move code with its index in the solver's solution.
    bool isHintActive() const { return hintActive_; }
    void setHintActive(bool active) { hintActive_ = active; }
    int getHintBlockTag() const { return hintBlockTag_; }
    void setHintBlockTag(int tag) { hintBlockTag_ = tag; }
    uint32_t getHintStepCode() const { return hintStepCode_; }
    void setHintStepCode(uint32_t code) { hintStepCode_ = code; }
    int getHintStepIndex() const { return hintStepIndex_; }
    void setHintStepIndex(int index) { hintStepIndex_ = index; }

    // The grid position a solver move code leads its block to: the block's cell before the move
    // (column in bits 12-15, row in bits 8-11) taken the distance (bits 0-3) in the direction (bits
    // 4-7: 1 left, 2 right, 4 up, 8 down).
    static engine::Point hintTargetOf(uint32_t code);
    // Shows a hint step on every block that stands where the step begins: the block becomes the hint
    // block, takes the step's target and direction and is switched on. Other blocks stay as they are.
    void displayHintGuideFromStep(uint32_t code);
    // Shows a hint step on the block with this tag, its arrow pointing from where the block stands toward
    // the step's target; every other block is switched off. Used when an undo gives a step back.
    void displayHintGuideFromStep(uint32_t code, int tag);
    // The current hint step is done: the solution's next step (the solution lists the moves last first)
    // becomes the current one and is shown. Nothing after the last step.
    void hintStepDidMove();
    // Ends the guide: every block is switched on and the hint block loses its arrow. Nothing without a hint.
    void deactivateHintGuide();

    // Tag and z-order of the waiting panel shown while the solver runs.
    static constexpr int kWaitingDialogTag = 256;
    static constexpr int kWaitingDialogZOrder = 20;
    // Seconds between the end of a solve and the first hint step.
    static constexpr float kHintDelay = 0.5f;
    // Solves the position as it stands on the solver's worker thread behind a waiting panel. A solve
    // still running is stopped first: only the newest solve reaches the guide. The step shown so far
    // loses its arrow, and no block is the hint block until the new step is shown.
    void solvePuzzle();
    // Whether a solve has been started and its result not yet taken up by the guide.
    bool isSolving() const { return solving_; }
    // Takes up the finished solve: the first step of its solution is shown and the listener gets input back,
    // through the hint tutorial the first time. A solution with no moves ends the guide instead.
    void didFinishSolvePuzzle();
    // Polls the solver while a solve is pending.
    void update(float dt) override;

    void cleanup() override;

protected:
    Puzzle() = default;
    ~Puzzle() override;

private:
    // The action that takes up a finished solve after kHintDelay.
    static constexpr int kFinishSolveActionTag = 257;

    // Empties the board and places the blocks of the puzzle numbered as it is now.
    void placeBlocks(const std::vector<uint32_t>& descriptors, int minimum);
    void placeBlock(uint32_t descriptor);
    // Drops a solve not yet taken up: its worker is stopped, its panel and its pending step go.
    void stopSolving();
    // The guide's side of an undo of `block`, already moved back: a step the undo reaches or leaves
    // again is given back to its block.
    void followUndoWithHintGuide(Block& block);

    bool solved_ = false;
    PuzzleListener* game_ = nullptr;
    PuzzleServices* services_ = nullptr;
    engine::RefPtr<Board> board_;
    bool blocksEnabled_ = false;
    int puzzleNumber_ = 0;
    int packNumber_ = 0;
    int minimumMoves_ = 0;
    int blockCount_ = 0;
    std::vector<std::string> moveHistory_;
    // Undone moves, most recent last, as move records of the position each block moved back from.
    std::vector<std::string> redoHistory_;
    std::vector<std::string> hintHistory_;
    engine::RefPtr<BasicSolver> solver_;
    uint32_t hintStepCode_ = 0;
    int hintStepIndex_ = 0;
    bool hintActive_ = false;
    int hintBlockTag_ = 0;
    bool solving_ = false;
};
