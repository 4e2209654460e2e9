#pragma once

#include "app/PuzzleSnapshot.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/menu/MenuItemToggle.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "host/AlertViewDelegate.h"
#include "puzzle/CustomPosition.h"
#include "puzzle/rules/Board.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleListener.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class LabelTTF;
class Menu;
class Scene;
}  // namespace engine

// The layer of the playing scene. It lays out the background, the board with its puzzle, the labels
// (move counter, record, the puzzle's minimum, puzzle number, pack name) and the button row (pause,
// hint, undo, reset, previous and next puzzle), plays the current puzzle of the player's profile,
// counts its moves and times it, moves between puzzles, restarts, pauses, closes a solved puzzle
// with its records, statistics and achievements, and hosts the dialogs and alerts of the scene. It
// also plays positions of the player's own (pasted, or given at launch) as custom puzzles that keep
// nothing.
//
// Everything but the full-screen background lies in the center node, a 320 by 480 design area.
// Main thread only.
class KeyboardPlay;

class Game : public engine::Layer, public AlertViewDelegate, public PuzzleListener {
public:
    // Tags and z-orders of the scene's nodes; all but the scene and the layer are children of the
    // center node.
    static constexpr int kSceneTag = 18;
    static constexpr int kLayerTag = 19;
    static constexpr int kMenuTag = 4097;
    static constexpr int kPauseDialogTag = 4098;
    static constexpr int kSolvedDialogTag = 4099;
    static constexpr int kHintTutorialTag = 4100;
    static constexpr int kUndoTutorialTag = 4101;
    static constexpr int kHintButtonTag = 4108;
    static constexpr int kMovesLabelTag = 4109;
    static constexpr int kMoveCountLabelTag = 4110;
    static constexpr int kRecordLabelTag = 4112;
    static constexpr int kPuzzleLabelTag = 4114;
    static constexpr int kPuzzleNumberLabelTag = 4115;
    static constexpr int kPackNameLabelTag = 4116;
    static constexpr int kHintCountNormalTag = 4117;
    static constexpr int kHintCountSelectedTag = 4118;
    static constexpr int kPuzzleTag = 4119;
    static constexpr int kCenterNodeTag = 4120;
    // The pictures behind the board: the full-window background or wallpaper in the layer, the
    // mode's picture and the top picture of some themes in the center node.
    static constexpr int kBackgroundTag = 4121;
    static constexpr int kModePictureTag = 4122;
    static constexpr int kTopPictureTag = 4123;
    static constexpr int kBearTag = 4124;
    // The puzzle's minimum, beside the record.
    static constexpr int kMinimumLabelTag = 4125;
    static constexpr int kDialogZOrder = 20;
    static constexpr int kControlsZOrder = 5;

    // Alert tags: leaving a puzzle with moves made (next, previous), undo during a hint, switching a
    // hint off (hint button, previous, next).
    static constexpr int kAlertLeaveNext = 4102;
    static constexpr int kAlertLeavePrevious = 4103;
    static constexpr int kAlertHintUndo = 4104;
    static constexpr int kAlertHintOff = 4105;
    static constexpr int kAlertHintOffPrevious = 4106;
    static constexpr int kAlertHintOffNext = 4107;
    // Leaving a puzzle with moves made for a pasted position; a pasted text that is no position.
    static constexpr int kAlertLeaveForPosition = 4111;
    static constexpr int kAlertPositionFault = 4113;

    // A solve this fast or faster is reported as fast_thinking.
    static constexpr double kFastThinkingMilliseconds = 10000.0;

    // A scene tagged kSceneTag holding a new Game at z-order 0 with kLayerTag; null when the game
    // cannot be made.
    static engine::Scene* scene();
    static Game* create();
    // Lays out the scene and starts the profile's current puzzle; false when the board or the
    // puzzle cannot be made.
    bool init() override;
    // The keyboard plays while the game is on the stage.
    void onEnter() override;
    void onExit() override;
    // The open dialog (pause, solved, hint tutorial, undo tutorial, in that order) takes the back
    // key; without one the game pauses, unless the screen is not the board's (boardHasScreen).
    void keyBackClicked() override;

    // ---- Who owns the screen (GameScreenOwnership.cpp) ----

    // The one rule for the board's input: the buttons, arrows, blocks, keys and the back key of the
    // board act only while the board has the screen, that is while the red block is not leaving
    // (or gone), no dialog or alert of the scene is open and no change to the next puzzle is
    // sliding. Every button of the board is bound through boardCommand, the blocks are switched
    // on through puzzleReady, and whatever else acts on the board (keys) asks this first.
    bool boardHasScreen() const;
    // The button's command, run only while the board has the screen; otherwise nothing is done
    // (logged) and the hint button keeps its state.
    engine::MenuItem::Callback boardCommand(void (Game::*command)(engine::Ref*));
    void clickedButtonAtIndex(int tag, int index) override;

    // ---- Playing a puzzle (GamePuzzleFlow.cpp) ----

    // Loads and shows the current puzzle of the profile: counter 0, timer running, input on. A
    // position the puzzle database does not hold falls back to puzzle 0 of that pack (of pack 0 for
    // an unknown pack), which is stored in the profile.
    void startPuzzle();
    // Back to the start of the current puzzle; with a hint active the hint is solved again from
    // there. The timer keeps running. A puzzle whose red block has reached the exit is started
    // again instead (startPuzzle).
    void restartPuzzle();
    void resetButtonDidPress(engine::Ref* sender);
    // Move the profile's position and save it; whether it moved. Next wraps from the last puzzle of
    // a pack to puzzle 0 of the following pack, and from the last pack to pack 0.
    bool nextPuzzle();
    bool previousPuzzle();
    void prevPuzzleButtonDidPress(engine::Ref* sender);
    void nextPuzzleButtonDidPress(engine::Ref* sender);
    void pauseButtonDidPress(engine::Ref* sender);
    // The button menu's touch handling and the dragging of blocks, on or off together; the blocks
    // come on only while the board has the screen.
    void puzzleReady(bool ready) override;
    void enableMenuList(bool enabled) override;
    // Shows the counter and enables the reset button exactly while it is not 0, the undo button while
    // it is not 0 or a move can be redone; the puzzle in progress is kept (keepSnapshot).
    void updateMoveCount() override;
    void startTimer();
    void stopTimer() override;
    // The animated change to the next puzzle after a solve: the puzzle leaves to the right, the next
    // one comes in from the right, then an interstitial is asked for and input comes back.
    void previousPuzzleMoveOut();
    void nextPuzzleMoveIn();
    void puzzleMovedInAndReady();
    // Styles the labels, stars, seal and arrows with the page of the current mode.
    void updatePosition();

    // ---- A position of the player's own (GameCustomPosition.cpp) ----

    // The game scene playing `position`, which must be playable, as a custom puzzle; null when the
    // game cannot be made.
    static engine::Scene* sceneWithPosition(const CustomPosition& position);
    // Pasted text is a position to play while the board has the screen: one with a fault is told in
    // an alert and changes nothing; a good one is played at once, or after the player agrees to
    // leave a puzzle with moves made or a hint shown. Otherwise nothing is done (logged).
    void textPasted(const std::string& text) override;
    // Plays a playable position as a custom puzzle in Relax, whatever mode the profile is in: its
    // minimum is shown, hints work, and nothing of it is recorded (records, statistics,
    // achievements). The arrows and the solved dialog's "Next" go back to the profile's puzzle.
    void playCustomPosition(const CustomPosition& position);
    // The custom position being played, or null.
    const CustomPosition* getCustomPosition() const { return custom_ ? &*custom_ : nullptr; }

    // ---- Layout (GameLayout.cpp) ----

    // The center node's 320 x 480 design area, which dialogs are centred in.
    static constexpr engine::Size kDesignArea{320, 480};
    // Lays the scene out again for the window's present shape, portrait or landscape, with the
    // theme's properties of that shape: the pictures behind the board, the center node, the board,
    // the buttons and the labels. The puzzle, its moves, the guide and any open dialog stay as they
    // are.
    void relayout();
    void designSizeChanged() override;

    // ---- Completion (GameCompletion.cpp) ----

    // The red block has left the board: records, statistics, achievements, the star drop and the
    // solved dialog of the mode.
    void puzzleSolved() override;
    // A first solve in `mode` of a puzzle of `pack`: the level count and its achievements, then the
    // check that every level of both modes is complete. The puzzle number is not used.
    void achievementsCheckForPuzzle(unsigned puzzle, unsigned pack, unsigned mode);

    // ---- Hints and undo (GameHintFlow.cpp) ----

    // Puts the hint button in the state that matches the hint points and the hint; the puzzle in
    // progress is kept (keepSnapshot).
    void updateHintButton() override;
    void hintButtonDidPress(engine::Ref* sender);
    void showHintTutorial() override;
    // Opens alert 4104, 4105, 4106 or 4107 unless an alert of the scene is open.
    void deactivateHintWithDialog(int tag);
    void undoButtonDidPress(engine::Ref* sender);
    // Redo, from a long press on the undo button, or from the redo keys (KeyboardPlay) while the
    // board has the screen.
    void undoButtonDidLongPress(engine::Ref* sender);
    // The answers to alerts 4104 and 4105.
    void hintAlertAnswered(int tag, int index);

    // ---- The puzzle in progress, kept for a later launch (GameResume.cpp) ----

    // The puzzle as it stands: its position, its histories, its guide and the time played.
    PuzzleSnapshot snapshot() const;
    // The puzzle just started continues from the file when the file names it; a file that does not
    // hold a whole snapshot of this format, one taken on another puzzle set, or one whose position
    // the board's rules cannot reach from the start is dropped (logged). A file naming another
    // puzzle waits for it.
    void continueSnapshot();
    // The file of this scene's puzzle goes: the puzzle was solved, restarted or left.
    void forgetSnapshot();

    // ---- State for the dialogs and the hint flow ----

    Puzzle* getPuzzle() const { return puzzle_.get(); }
    engine::Node* getCenterNode() const { return centerNode_.get(); }
    // The button menu (tag kMenuTag in the center node), or null.
    engine::Menu* getButtonMenu() const;
    engine::MenuItemToggle* getHintButton() const { return hintButton_.get(); }
    // The hint count label of hint button state 0 (kHintCountNormalTag) or 1 (kHintCountSelectedTag),
    // a child of that state's image; null for state 2, which has none.
    engine::LabelTTF* getHintCountLabel(unsigned state) const;
    engine::MenuItem* getPauseButton() const { return pauseButton_.get(); }
    engine::MenuItem* getUndoButton() const { return undoButton_.get(); }
    engine::MenuItem* getResetButton() const { return resetButton_.get(); }
    engine::MenuItem* getPreviousArrow() const { return previousArrow_.get(); }
    engine::MenuItem* getNextArrow() const { return nextArrow_.get(); }
    engine::Sprite* getSeal() const { return seal_.get(); }
    engine::Sprite* getStar(int rank) const;
    KeyboardPlay* getKeyboardPlay() const { return keyboard_.get(); }
    bool isHintUsed() const { return hintUsed_; }
    void setHintUsed(bool used) { hintUsed_ = used; }
    int getOpenAlerts() const { return openAlerts_; }
    void setOpenAlerts(int count) { openAlerts_ = count; }
    // Milliseconds from startTimer to the latest stopTimer.
    double getElapsedTime() const { return elapsedTime_; }
    void setElapsedTime(double milliseconds) { elapsedTime_ = milliseconds; }
    // The page of the labels, stars, seal and arrows: "game-challenge" or "game-relax".
    static std::string modePage(unsigned mode);

    // ---- PuzzleListener ----

    int moveCount() const override { return moveCount_; }
    void setMoveCount(int count) override { moveCount_ = count; }
    engine::Node* createWaitingDialog(const std::string& message) override;

protected:
    Game() = default;
    ~Game() override;

private:
    // Creation and layout (Game.cpp).
    void initBoardConfig();
    void initBackground();
    void initButtons();
    void addHintCount(engine::MenuItemToggle* hint);
    void initLabels();
    bool initBoard();
    // The mode being played: Relax for a custom position, else the profile's.
    unsigned currentMode() const;
    // Placement for the window's shape (GameLayout.cpp): code defaults, then the theme.
    void placeBackground();
    void placeButtons();
    void decorateButtonsWithBears();
    void placeLabels();
    void placeBoard();
    // The puzzle flow's helpers (GamePuzzleFlow.cpp).
    // A puzzle just started: no moves, nothing to undo, no guide, no hint used.
    void clearPlayState();
    void setLabelText(int tag, const std::string& text);
    void showRecord(unsigned puzzle, unsigned pack, unsigned mode);
    void confirmLeaving(int tag);
    void leaveTowards(bool next);
    // Completion helpers (GameCompletion.cpp). saveSolve does what puzzleSolved writes to the
    // disk, inside one solve of the globals, and opens the solved dialog.
    void saveSolve(unsigned puzzle, unsigned pack, unsigned mode, int best);
    void recordFirstSolve(unsigned mode);
    void dropStar(int rank);
    void countPuzzleMaster();
    // The puzzle in progress (GameResume.cpp).
    std::vector<uint32_t> blockDescriptors() const;
    void identifySnapshotPuzzle();
    bool playsSnapshotPuzzle() const;
    void snapshotPuzzleStarted();
    // The file of the puzzle in progress is written when the play changed (the time alone writes
    // nothing) and removed once the puzzle holds nothing to continue. Only a puzzle of the puzzle
    // database is kept, and nothing while its red block leaves. The play changes only through the
    // counter (a move, an undo, a redo, a restart: updateMoveCount) and the hint (updateHintButton,
    // showHintTutorial), which call it; the time alone is written as the scene closes
    // (keepSnapshotTime).
    void keepSnapshot();
    void keepSnapshotTime();
    // The custom position's side of the flow (GameCustomPosition.cpp): its start, its solve, and the
    // way back to the profile's puzzle (false when no custom position is played).
    void startCustomPuzzle();
    void customPositionSolved();
    bool leaveCustomPosition();

    engine::RefPtr<engine::Node> centerNode_;
    engine::RefPtr<engine::Sprite> seal_;
    std::array<engine::RefPtr<engine::Sprite>, 3> stars_;
    engine::RefPtr<engine::MenuItem> previousArrow_;
    engine::RefPtr<engine::MenuItem> nextArrow_;
    engine::RefPtr<engine::MenuItem> pauseButton_;
    engine::RefPtr<engine::MenuItem> undoButton_;
    engine::RefPtr<engine::MenuItem> resetButton_;
    engine::RefPtr<engine::MenuItemToggle> hintButton_;
    int moveCount_ = 0;
    bool hintUsed_ = false;
    engine::RefPtr<Board> board_;
    engine::RefPtr<Puzzle> puzzle_;
    engine::Size boardSize_;
    // Where the theme puts the puzzle node; it leaves from and comes back to there between puzzles.
    engine::Point boardPosition_;
    // A monotonic clock: a change of the system clock cannot make a solve look fast.
    double timerStart_ = 0;  // the director's clock at startTimer, seconds
    double elapsedTime_ = 0;
    int openAlerts_ = 0;
    // From the solved puzzle's leaving to the next puzzle's arrival.
    bool changingPuzzle_ = false;
    engine::RefPtr<KeyboardPlay> keyboard_;
    // The puzzle in progress: the checksum of the started puzzle's board string and its blocks
    // (none for a puzzle that is not the database's), whether the file holds this scene's puzzle,
    // what was last written, and whether the started puzzle waits for the stage to continue.
    std::optional<uint64_t> snapshotBoard_;
    std::vector<uint32_t> snapshotDescriptors_;
    bool snapshotOwned_ = false;
    std::optional<PuzzleSnapshot> writtenSnapshot_;
    bool resumePending_ = false;
    std::optional<CustomPosition> custom_;
    // A pasted position waiting for the answer to alert kAlertLeaveForPosition.
    std::optional<CustomPosition> pendingPosition_;
};
