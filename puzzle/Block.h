#pragma once

#include "engine/math/Geometry.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDelegate.h"
#include "puzzle/rules/Board.h"

#include <string>

class Puzzle;

// One sliding block on screen: a sprite on a board that slides along its own axis. Its geometry
// comes from a block descriptor (see puzzle/BoardString.h): length, red and horizontal flags and the
// starting column and row. Positions are in the space of the puzzle node, whose size is the board's
// content size with the origin at the bottom-left; grid rows count from the top. The anchor is the
// centre and the touch area is the sprite's rectangle.
//
// While on the stage the block is a targeted touch delegate (priority 0, swallowing). A block that is a
// child of a Puzzle can be dragged with one finger along its axis, as far as the empty cells next to it
// allow; the finger's movement in design points moves the block in puzzle units as it stands. When the
// finger lifts the block snaps to the nearest cell, and a drag that ends in another cell is one counted
// move: applied to the board, recorded in the puzzle's move history and reported to the puzzle's
// listener and services. The red block that comes within half a cell of the right-hand edge locks
// into the last column and marks the puzzle solved; when the finger lifts it leaves the board and the
// listener hears puzzleSolved.
class Block : public engine::Sprite, public engine::TargetedTouchDelegate {
public:
    // Tags of the movement actions; a block counts as moving while one of them runs.
    static constexpr int kSnapActionTag = 65537;     // snap to a cell after a drag, or the red block's lock
    static constexpr int kUndoActionTag = 65538;     // undo of a move
    static constexpr int kRestartActionTag = 65539;  // back to the start position on restart
    static constexpr int kLeaveActionTag = 65540;    // the red block leaving the board
    static constexpr float kSnapDuration = 0.08f;
    static constexpr float kUndoDuration = 0.15f;
    static constexpr float kRestartDuration = 0.15f;
    static constexpr float kLeaveDuration = 0.1f;

    // What a counted move reports to the puzzle's services.
    static constexpr const char* kMoveSound = "sound/touched.mp3";
    static constexpr const char* kMovesStat = "moves.count";
    static constexpr const char* kMoveTheWorldAchievement = "com.vantorel.tarnix.move_the_world";
    // The achievement is reported on every counted move once the statistic has reached this.
    static constexpr double kMoveTheWorldMoves = 500000;

    // Null when the descriptor's frame is not loaded (see initWithBoard).
    static Block* create(Board* board, unsigned descriptor);
    // The sprite frame a descriptor's block is drawn with: "b0" followed by the length, the red flag
    // and the horizontal flag, then "0.png" (b02000.png, b03000.png, b02010.png, b03010.png, b02110.png).
    static std::string frameNameForDescriptor(unsigned descriptor);
    // Sets the sprite up from the descriptor's frame and places it on its starting cell. False when
    // there is no board or the frame is not loaded: such a block could be neither drawn nor dragged.
    bool initWithBoard(Board* board, unsigned descriptor);

    Board* getBoard() const { return board_; }
    unsigned getDescriptor() const { return descriptor_; }
    bool isHorizontal() const { return horizontal_; }
    bool isRed() const { return red_; }
    int getLength() const { return length_; }

    // Column and row of the top-left cell, whole numbers.
    const engine::Point& getGridPos() const { return gridPos_; }
    // Stores the grid position and puts the sprite on that cell at once.
    void setGridPos(const engine::Point& gridPos);
    // Store one grid coordinate only; the sprite stays where it is.
    void setGridPosX(int x) { gridPos_.x = static_cast<float>(x); }
    void setGridPosY(int y) { gridPos_.y = static_cast<float>(y); }
    // The sprite position of the grid position, computed in whole board units.
    engine::Point screenPosition() const;
    // Where the block lies on the board, its grid position truncated to whole cells.
    BlockPlacement placement() const;
    // Slides the block's cells on the board to (x, y) and stores the new grid coordinate; the sprite
    // stays where it is. False, with nothing changed, when the board refuses the slide.
    bool moveOnBoard(int x, int y);

    // The touch area in the block's own space, centred on the anchor, and whether a touch lies in it.
    engine::Rect rect() const;
    bool containsTouchLocation(const engine::Touch* touch) const;

    // Registers the block with the touch dispatcher or removes it; nothing when the value is unchanged.
    // A block switched off while it is being dragged ends the drag there, as a lifted finger would,
    // but leaves the scene's menu as it is: whoever switched the block off owns the input.
    void setIsTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Being dragged, or running one of the movement actions.
    bool isBlockMoving() const;

    // The end of a drag: the sprite's nearest cell along the axis becomes the block's cell when it differs
    // from where the drag began (the board, the move history, the hint guide and the listener's counters
    // follow); then the block snaps onto its cell or, once the puzzle is solved, leaves the board.
    void touchEndedHandler();

    // Back to the descriptor's position: placed there at once, with a restart action keeping it moving
    // for a moment if it had moved; then written onto the board, which the puzzle has cleared.
    void resetPosition();
    // Takes a move back to (x, y) on the board and on screen, with an undo action keeping the block
    // moving for a moment. Nothing while the block is moving, when it already stands there, or when the
    // board refuses the move.
    void undoMoveWithPosition(int x, int y);
    // Moves the block forward to (x, y) again after an undo, as a counted move: the board, the move
    // history, the hint guide and the listener's counters, sound and statistics follow as they do at the
    // end of a drag; an undo action keeps the block moving for a moment. False, with nothing changed,
    // while the block is moving, when it already stands there, or when the board refuses the move.
    bool redoMove(int x, int y);
    void hideBlock() { setVisible(false); }

    // Hint guide state: the grid position the current hint step wants, and the direction of the arrow
    // shown on the block (1 left, 2 right, 4 up, 8 down; 0 for none).
    const engine::Point& getHintTarget() const { return hintTarget_; }
    void setHintTarget(const engine::Point& target) { hintTarget_ = target; }
    unsigned getHintArrow() const { return hintArrow_; }
    void setHintArrow(unsigned direction) { hintArrow_ = direction; }
    // The hint arrow is a child tagged kHintArrowTag + direction, drawn with hintArrowFrame(direction).
    static constexpr int kHintArrowTag = 4096;
    // "hintguide_left.png", "_right", "_up" or "_down" for 1, 2, 4 or 8; null for any other value.
    static const char* hintArrowFrame(unsigned direction);
    // Replaces the hint arrow with one for `direction`, which becomes the block's hint arrow: from the
    // block's centre it fades in, travels to the block's edge on that side, waits, fades out and
    // waits again, 4.5 s a cycle, for as long as it is shown. Nothing for a value that is no direction.
    void displayHintGuide(unsigned direction);
    // Puts the arrow back at the block's centre, transparent: the start of every arrow cycle. Nothing
    // unless the block's puzzle has a hint active.
    void repositionHintGuide();
    // Turns the hint arrow round when the block has gone past its hint target.
    void reverseHintArrowIfPastTarget();

    void onEnter() override;
    void onExit() override;
    // A block taken out of the tree stops taking touches even if it was never on the stage.
    void cleanup() override;

    // Claimed only by a block of a puzzle, when it is not already being dragged, the touch falls in its
    // area and no block of the puzzle is moving.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    // Both end the drag and make the scene's menu touchable again.
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // A slide from the keyboard is a drag without a finger: it begins where a touch on the block
    // could begin (false otherwise), moves the block a whole cell at a time (+1 right or down, -1
    // left or up) as far as the board allows, the red block locking at the exit as a drag's does,
    // and ends as a lifted finger ends a drag: counted as one move when the block stands in another
    // cell.
    bool beginKeySlide();
    void keySlide(int cells);
    void endKeySlide() { touchEnded(nullptr); }
    bool isDragging() const { return dragging_; }
    void touchDelegateRetain() override { retain(); }
    void touchDelegateRelease() override { release(); }

protected:
    Block() = default;

private:
    // The puzzle the block is a child of, or null.
    Puzzle* puzzle() const;
    void runMovement(float duration, int tag);
    // The column (horizontal) or row (vertical) nearest to a sprite position, in whole board units.
    int nearestCell(const engine::Point& position) const;
    void finishDrag();
    // Follows a finger at `finger` (design points) within the room the board gives the drag.
    void dragTo(engine::Point finger);
    void lockAtExit(Puzzle& puzzle);
    void leaveBoard();
    void reportPuzzleSolved();
    void followHintGuide(Puzzle& puzzle);
    // A move from `start` to the block's new cell: recorded, followed by the hint guide, counted.
    void recordMove(Puzzle& puzzle, const engine::Point& start);
    static void countMove(Puzzle& puzzle);

    Board* board_ = nullptr;
    unsigned descriptor_ = 0;
    bool touchEnabled_ = false;
    bool dragging_ = false;
    engine::Point touchStart_;  // design points
    engine::Point dragOffset_;  // block position minus touch start
    engine::Point gridPos_;
    bool horizontal_ = false;
    bool red_ = false;
    int length_ = 0;
    engine::Point hintTarget_;
    unsigned hintArrow_ = 0;
};
