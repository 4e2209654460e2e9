/*
 * Plays a few moves, ends the game as a kill would, launches it again and checks what the snapshot
 * file brings back: the board, the move count, undo and redo, the time and the hint guide.
 * killAndRelaunch carries the snapshot text across the end of the scene; other tests read the file
 * directly to see when it is written, removed or refused. A snapshot outlives endGame, so a loop
 * that launches again needs it gone first.
 */
#include "app/PuzzleSnapshotFile.h"
#include "game/hint_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace game_testing {
namespace {

constexpr int kUndoFrames = 10;

// Puzzle 0 of pack 0: the standing block (block 0) one cell down, the red block (block 1) two cells
// right, the standing block one more cell down: three moves, the red block not yet out.
class GameResumeTest : public HintFixture {
protected:
    void SetUp() override
    {
        HintFixture::SetUp();
        keepPuzzleInProgress = true;
    }

    // Hint points are left as they are, unlike in launchWith, so a launch after a kill shows what
    // the player had left.
    void launchIn(unsigned mode)
    {
        usersSql("UPDATE config SET tutorial_hint=0, tutorial_undo=0");
        launch(mode);
    }

    std::vector<engine::Point> cells() const
    {
        std::vector<engine::Point> at;
        for (int index = 0; index < puzzle()->getBlockCount(); ++index)
            at.push_back(block(index)->getGridPos());
        return at;
    }

    // The three moves; `before` gets the cells before each of them.
    void playThreeMoves(std::vector<std::vector<engine::Point>>* before = nullptr)
    {
        // Offsets are in design points, where y grows upwards, so -cell() is one cell down. Grid
        // positions count y downwards: block 0 goes from (5, 1) to (5, 2) and then to (5, 3).
        const std::pair<int, engine::Point> moves[] = {{0, {0, -cell()}}, {1, {2 * cell(), 0}}, {0, {0, -cell()}}};
        for (const auto& [index, offset] : moves) {
            if (before)
                before->push_back(cells());
            drag(block(index), {offset});
            step(kSnapFrames);
        }
        ASSERT_EQ(game->moveCount(), 3);
    }

    std::string snapshotFile() const { return writable.file(kPuzzleSnapshotName); }
    // Gives an empty string when there is no file, which killAndRelaunch reports as moves that
    // were not kept.
    std::string snapshotText() const
    {
        std::ifstream in(snapshotFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool snapshotExists() const { return std::filesystem::exists(snapshotFile()); }

    // The game is killed now, no frame after the last change: the next launch finds the data
    // directory as it is at this moment, not as a clean end of the scene would leave it. The game
    // opens again on the same puzzle.
    void killAndRelaunch(unsigned mode, const std::function<void(std::string&)>& spoil = {})
    {
        // Read before endGame and written back after it, so nothing the ending scene does to the
        // file reaches the next launch.
        std::string left = snapshotText();
        ASSERT_FALSE(left.empty()) << "the moves were kept";
        // An empty function tests false, so without a spoil the text goes back byte for byte.
        if (spoil)
            spoil(left);
        endGame();
        writable.write(kPuzzleSnapshotName, left);
        // Lines from the launch before must not satisfy logged() after this one.
        logLines.clear();
        launchIn(mode);
    }
};

TEST_F(GameResumeTest, AKillAfterThreeMovesAndARestartGiveTheSameBoardCountAndUndo)
{
    launchIn(1);
    std::vector<engine::Point> start = cells();
    std::vector<std::vector<engine::Point>> beforeEachMove;
    playThreeMoves(&beforeEachMove);
    std::vector<engine::Point> played = cells();
    std::vector<std::string> history = puzzle()->getMoveHistory();

    killAndRelaunch(1);
    EXPECT_EQ(cells(), played);
    EXPECT_EQ(game->moveCount(), 3);
    EXPECT_EQ(labelText(Game::kMoveCountLabelTag), "3");
    EXPECT_EQ(puzzle()->getMoveHistory(), history);
    EXPECT_TRUE(game->getUndoButton()->isEnabled());
    EXPECT_TRUE(game->getResetButton()->isEnabled());
    EXPECT_TRUE(logged("continues where it was left: 3 moves"));

    // undo is both the index of the expected board and the move count left: the first undo takes
    // the count from 3 to 2 and must show beforeEachMove[2].
    for (int undo = 2; undo >= 0; --undo) {
        tap(game->getUndoButton());
        step(kUndoFrames);
        EXPECT_EQ(cells(), beforeEachMove[static_cast<size_t>(undo)]) << "undo " << 3 - undo;
        EXPECT_EQ(game->moveCount(), undo);
    }
    EXPECT_EQ(cells(), start);
    EXPECT_FALSE(game->getResetButton()->isEnabled());
}

// Three moves less two undone leave a count of 1 and two moves to redo. Both lists must survive
// the kill for the redo key to bring back the last board.
TEST_F(GameResumeTest, UndoneMovesAreRedoneAfterAKill)
{
    launchIn(0);
    playThreeMoves();
    std::vector<engine::Point> played = cells();
    tap(game->getUndoButton());
    step(kUndoFrames);
    tap(game->getUndoButton());
    step(kUndoFrames);
    ASSERT_EQ(game->moveCount(), 1);

    killAndRelaunch(0);
    EXPECT_EQ(game->moveCount(), 1);
    EXPECT_TRUE(puzzle()->canRedo());
    for (int redo = 0; redo < 2; ++redo) {
        pressRedoKey();
        step(kUndoFrames);
    }
    EXPECT_EQ(cells(), played);
    EXPECT_EQ(game->moveCount(), 3);
    EXPECT_FALSE(puzzle()->canRedo());
}

// Each change is on the disk when its event is over, before another frame runs.
TEST_F(GameResumeTest, EachChangeOfThePlayIsKeptAsItHappens)
{
    using Hint = PuzzleSnapshot::Hint;
    // The changes run in one launch and build on each other, so their order matters: the redo
    // needs the undo before it, and the switch-off needs the guide. moves and redo are the list
    // sizes expected in the file.
    struct Case {
        const char* what;
        std::function<void()> change;
        size_t moves;
        size_t redo;
        Hint hint;
    };
    // Answer 0 is Yes to switching the hint off. The restart takes a new hint first and expects
    // Solving, not None, because a reset during a hint solves the starting board again.
    const Case changes[] = {
        {"a move", [this] { drag(block(0), {{0, -cell()}}); }, 1, 0, Hint::None},
        {"an undo", [this] { tap(game->getUndoButton()); }, 0, 1, Hint::None},
        {"a redo", [] { pressRedoKey(); }, 1, 0, Hint::None},
        {"a hint started", [this] { pressHint(); }, 1, 0, Hint::Solving},
        {"the guide's first step", [this] { waitForGuide(); }, 1, 0, Hint::Guiding},
        {"the hint switched off",
         [this] {
             pressHint();
             answerAlert(0);
         },
         1, 0, Hint::None},
        {"a restart during a hint",
         [this] {
             takeHint();
             tap(game->getResetButton());
         },
         0, 0, Hint::Solving},
    };
    launchIn(0);
    for (const Case& c : changes) {
        SCOPED_TRACE(c.what);
        // Lets the animation of the case before it end. No step follows the change itself, so a
        // save put off to a later frame would fail the checks below.
        step(kUndoFrames);
        c.change();
        std::optional<PuzzleSnapshot> kept = readPuzzleSnapshot(snapshotFile()).snapshot;
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->moves.size(), c.moves);
        EXPECT_EQ(kept->redo.size(), c.redo);
        EXPECT_EQ(kept->hint, c.hint);
        EXPECT_TRUE(kept->sameProgress(game->snapshot())) << "the whole play as it stands";
    }
}

TEST_F(GameResumeTest, TheTimeContinuesAndASolvedPuzzleLeavesNoSnapshot)
{
    launchIn(1);
    advance(4.0f);
    playThreeMoves();
    std::optional<PuzzleSnapshot> kept = readPuzzleSnapshot(snapshotFile()).snapshot;
    ASSERT_TRUE(kept);
    EXPECT_GE(kept->elapsedMilliseconds, 4000);

    killAndRelaunch(1);
    advance(2.0f);
    // The red block was kept two cells to the right; two more take it to the exit, as the fourth
    // move.
    drag(block(1), {{2 * cell(), 0}});
    step(kLeaveFrames + 1);
    ASSERT_NE(game->getCenterNode()->getChildByTag(Game::kSolvedDialogTag), nullptr);
    // With 4000 ms kept, at least 6000 must show after the 2 seconds played since the relaunch; a
    // clock begun anew would fall short.
    EXPECT_GE(game->getElapsedTime(), static_cast<double>(kept->elapsedMilliseconds) + 2000)
        << "the time before the kill counts";
    EXPECT_EQ(globals()->movesForPuzzle(0, 0, 1), 4);
    EXPECT_FALSE(snapshotExists());
    advance(1.0f);
    EXPECT_FALSE(snapshotExists()) << "nothing of the solved puzzle is written again";
}

TEST_F(GameResumeTest, ARestartOrAnotherPuzzleClearsTheSnapshot)
{
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"the reset button", [this] { tap(game->getResetButton()); }},
        {"the next arrow, answered Yes",
         [this] {
             tap(game->getNextArrow());
             answerAlert(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchIn(1);
        playThreeMoves();
        ASSERT_TRUE(snapshotExists());
        // Stands for what lies beside the snapshot when a kill interrupts a write; clearing the
        // snapshot has to remove it too.
        std::string cutShort = writable.write(std::string(kPuzzleSnapshotName) + ".tmp", "a write a kill cut short");
        c.leave();
        step(kUndoFrames);
        EXPECT_EQ(game->moveCount(), 0);
        EXPECT_FALSE(snapshotExists());
        EXPECT_FALSE(std::filesystem::exists(cutShort));
        endGame();
        launchIn(1);
        EXPECT_EQ(game->moveCount(), 0) << "nothing comes back";
        endGame();
    }
}

TEST_F(GameResumeTest, TheHintGuideContinuesAfterAKill)
{
    struct Case {
        const char* name;
        bool guided;
    };
    // The guided case stops after one of the two cells the guide asks for, so its history holds a
    // move while the hint still points at block 0.
    for (const Case& c : {Case{"a guided move made", true}, Case{"killed while solving", false}}) {
        SCOPED_TRACE(c.name);
        launchIn(0);
        if (c.guided) {
            takeHint();
            ASSERT_EQ(hintBlock(), block(0));
            drag(block(0), {{0, -cell()}});
            step(kSnapFrames);
            ASSERT_EQ(puzzle()->getHintHistory().size(), 1u);
        } else {
            pressHint();
            step();
            ASSERT_TRUE(puzzle()->isSolving());
        }
        // Taken after the hint was paid for, so a second charge on the relaunch would show.
        int points = hintPoints();

        killAndRelaunch(0);
        // A kept guide must be there right after the launch; an interrupted solve has to run again
        // first.
        if (!c.guided)
            waitForGuide();
        EXPECT_EQ(hintPoints(), points) << "continuing costs no hint point";
        EXPECT_TRUE(puzzle()->isHintActive());
        EXPECT_TRUE(game->isHintUsed());
        ASSERT_EQ(hintBlock(), block(0));
        EXPECT_EQ(block(0)->getChildrenCount(), 1u) << "its arrow";
        EXPECT_TRUE(isRegistered(block(0)));
        EXPECT_FALSE(isRegistered(block(1))) << "only the hint block can be dragged";
        EXPECT_EQ(game->getHintButton()->getSelectedIndex(), 1u);
        if (c.guided) {
            EXPECT_EQ(puzzle()->getHintHistory().size(), 1u);
            tap(game->getUndoButton());
            step(kUndoFrames);
            EXPECT_TRUE(host.alerts.empty()) << "an undo the guide followed asks nothing";
            EXPECT_EQ(game->moveCount(), 0);
            EXPECT_TRUE(puzzle()->getHintHistory().empty());
        }
        // Both cases are at the starting board here, one through the undo and one because no move
        // was made, so the same two cells reach the target.
        drag(block(0), {{0, -2 * cell()}});
        step(kSnapFrames);
        EXPECT_EQ(hintBlock(), block(1)) << "the guide moves on to the red block";
        endGame();
        std::filesystem::remove(snapshotFile());
    }
}

TEST_F(GameResumeTest, ASnapshotThatDoesNotMatchItsPuzzleIsDropped)
{
    // Builds a spoil function that decodes the snapshot, changes it and encodes it again, so the
    // refusal must come from its content and not from broken text. change is captured by copy
    // because the returned function outlives this call.
    auto respelt = [](std::function<void(PuzzleSnapshot&)> change) {
        return [change](std::string& text) {
            std::string fault;
            std::optional<PuzzleSnapshot> snapshot = PuzzleSnapshot::decode(text, fault);
            ASSERT_TRUE(snapshot) << fault;
            change(*snapshot);
            text = snapshot->encode();
        };
    };
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
        const char* fault;
    };
    // Each fault is a piece of the logged reason. Flipping one bit of the checksum makes it differ
    // whatever its value was. Erasing the second move leaves the red block two cells to the right
    // with no move that took it there, so the moves and the kept cells disagree. Adding 5 * 256
    // keeps the low eight bits of the move and makes it name a block the puzzle has not.
    const Case cases[] = {
        {"cut short", [](std::string& text) { text.resize(text.size() / 2); }, "cut short"},
        {"another format", [](std::string& text) { text.replace(text.find("format 1"), 8, "format 7"); },
         "format 7, not 1"},
        {"another puzzle set", respelt([](PuzzleSnapshot& s) { s.boardChecksum ^= 1; }), "puzzle set changed"},
        {"a move through a block", respelt([](PuzzleSnapshot& s) { s.cells[1].x = 4; }), "is not free"},
        {"a block moved without a move", respelt([](PuzzleSnapshot& s) { s.moves.erase(s.moves.begin() + 1); }),
         "after the moves"},
        {"a move of a block it has not", respelt([](PuzzleSnapshot& s) { s.moves[0] += 5 * 256; }),
         "which it has not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchIn(1);
        std::vector<engine::Point> start = cells();
        playThreeMoves();
        killAndRelaunch(1, c.spoil);
        EXPECT_EQ(game->moveCount(), 0);
        EXPECT_EQ(cells(), start);
        EXPECT_EQ(puzzle()->getMoveHistory().size(), 0u);
        EXPECT_FALSE(snapshotExists());
        EXPECT_TRUE(logged("is dropped")) << "logged";
        EXPECT_TRUE(logged(c.fault)) << "why";
        drag(block(0), {{0, -cell()}});
        step(kSnapFrames);
        EXPECT_EQ(game->moveCount(), 1) << "the fresh puzzle plays";
        endGame();
        // The drag above wrote a new snapshot, which the next case must not start from.
        std::filesystem::remove(snapshotFile());
    }
}

TEST_F(GameResumeTest, ASnapshotOfAnotherPuzzleWaitsForIt)
{
    launchIn(1);
    playThreeMoves();
    killAndRelaunch(0);
    EXPECT_EQ(game->moveCount(), 0) << "Relax opens its own puzzle";
    step(3);
    EXPECT_TRUE(snapshotExists()) << "a puzzle not played touches nothing";
    // A plain end and launch in place of killAndRelaunch: nothing is written back here, so the
    // file itself must still hold the first play.
    endGame();
    launchIn(1);
    EXPECT_EQ(game->moveCount(), 3);
}

}  // namespace
}  // namespace game_testing
