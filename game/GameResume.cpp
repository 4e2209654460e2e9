/*
 * Keeps the puzzle in progress in a file and brings it back when that puzzle is started again.
 * snapshotPuzzleStarted identifies the board against the puzzle database, and the snapshot methods
 * work only while the board still matches. keepSnapshot writes the file as the play changes, and
 * continueSnapshot reads, checks and replays it. snapshotOwned_ says that the file holds the
 * present play; without it the file may be waiting for another puzzle and must not be removed with
 * this one.
 */
#include "game/Game.h"

#include "app/AppGlobals.h"
#include "app/PuzzleSnapshotFile.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/SnapshotReplay.h"
#include "puzzle/Block.h"
#include "puzzle/rules/BoardString.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::vector<int> recordNumbers(const std::vector<std::string>& records)
{
    std::vector<int> numbers;
    // std::atoi takes the number a record begins with and gives 0 where there is none.
    numbers.reserve(records.size());
    for (const std::string& record : records)
        numbers.push_back(std::atoi(record.c_str()));
    return numbers;
}

const char* modeText(unsigned mode)
{
    return mode == 1 ? "Challenge" : "Relax";
}

void dropSnapshot(const std::string& path, const std::string& fault)
{
    // Removes the file whether or not this play owns it, unlike forgetSnapshot, since what it
    // holds cannot be continued.
    engine::log("Game: the puzzle in progress in %s is dropped: %s", path.c_str(), fault.c_str());
    removePuzzleSnapshot(path);
}

}  // namespace

std::vector<uint32_t> Game::blockDescriptors() const
{
    // In order of tag, because the list is compared with the database's; a block no longer found
    // on the board is left out, which makes the lists differ.
    std::vector<uint32_t> descriptors;
    for (int index = 0; index < puzzle_->getBlockCount(); ++index)
        if (const Block* block = puzzle_->blockWithTag(Puzzle::kFirstBlockTag + index))
            descriptors.push_back(block->getDescriptor());
    return descriptors;
}

void Game::identifySnapshotPuzzle()
{
    // Emptied first: each early return below then leaves no checksum, and without one
    // playsSnapshotPuzzle is false and nothing is written for this puzzle.
    snapshotBoard_.reset();
    snapshotDescriptors_.clear();
    unsigned pack = static_cast<unsigned>(puzzle_->getPackNumber());
    unsigned number = static_cast<unsigned>(puzzle_->getPuzzleNumber());
    std::optional<std::string> board = puzzleBoardString(AppGlobals::sharedAppGlobals()->getPuzzlesDb(), pack, number);
    if (!board)
        return;
    std::vector<uint32_t> descriptors = blockDescriptors();
    if (descriptors.empty() || descriptors != decodeBoardString(*board)) {
        engine::log("Game: the board does not hold puzzle %u of pack %u as the puzzle database has it; it is not kept "
                    "for a later launch",
                    number, pack);
        return;
    }
    snapshotBoard_ = snapshotChecksum(*board);
    snapshotDescriptors_ = std::move(descriptors);
}

bool Game::playsSnapshotPuzzle() const
{
    // Asked after moves too, so it relies on a block's descriptor staying the same while the block
    // moves.
    return snapshotBoard_ && !puzzle_->isSolved() && blockDescriptors() == snapshotDescriptors_;
}

PuzzleSnapshot Game::snapshot() const
{
    PuzzleSnapshot taken;
    taken.mode = currentMode();
    taken.pack = static_cast<unsigned>(puzzle_->getPackNumber());
    taken.puzzle = static_cast<unsigned>(puzzle_->getPuzzleNumber());
    taken.boardChecksum = snapshotBoard_.value_or(0);
    double seconds = engine::Director::shared()->getTotalTime() - timerStart_;
    taken.elapsedMilliseconds = std::max<int64_t>(0, std::llround(seconds * 1000));
    for (int index = 0; index < puzzle_->getBlockCount(); ++index)
        if (const Block* block = puzzle_->blockWithTag(Puzzle::kFirstBlockTag + index))
            taken.cells.push_back({static_cast<int>(block->getGridPos().x), static_cast<int>(block->getGridPos().y)});
    taken.moves = recordNumbers(puzzle_->getMoveHistory());
    taken.redo = recordNumbers(puzzle_->getRedoHistory());
    taken.hintUsed = hintUsed_;
    if (!puzzle_->isHintActive())
        return taken;
    // A solve still running has no solution to keep; continueSnapshot starts it again.
    if (puzzle_->isSolving()) {
        taken.hint = PuzzleSnapshot::Hint::Solving;
        return taken;
    }
    const std::vector<int32_t>& solution = puzzle_->getSolver()->solution();
    // With 5 steps in the solution, indexes 0 to 4 are kept as a guide, and 5 is not.
    int index = puzzle_->getHintStepIndex();
    // A guide past its last step has nothing left to show.
    if (index < 0 || static_cast<size_t>(index) >= solution.size())
        return taken;
    taken.hint = PuzzleSnapshot::Hint::Guiding;
    taken.solution = solution;
    taken.hintStepIndex = index;
    taken.hintStepCode = puzzle_->getHintStepCode();
    taken.hintBlockTag = puzzle_->getHintBlockTag();
    taken.hintHistory = recordNumbers(puzzle_->getHintHistory());
    return taken;
}

void Game::keepSnapshot()
{
    // A game that keeps no progress (the player was told) writes nothing at every move either.
    if (!playsSnapshotPuzzle() || !AppGlobals::sharedAppGlobals()->keepsProgress())
        return;
    PuzzleSnapshot now = snapshot();
    // There is nothing to come back to, so this play's own file goes; a file waiting for another
    // puzzle is not owned and stays.
    if (!now.holdsProgress()) {
        forgetSnapshot();
        return;
    }
    // The move count and the hint button both lead here, often one after the other, so progress
    // already in the file is not written again.
    if (snapshotOwned_ && writtenSnapshot_ && writtenSnapshot_->sameProgress(now))
        return;
    writePuzzleSnapshot(puzzleSnapshotPath(), now);
    snapshotOwned_ = true;
    writtenSnapshot_ = std::move(now);
}

void Game::keepSnapshotTime()
{
    // Without ownership the file may hold another puzzle that waits, and time passing here must
    // not replace it.
    if (!snapshotOwned_ || !playsSnapshotPuzzle())
        return;
    PuzzleSnapshot now = snapshot();
    if (now.holdsProgress() && (!writtenSnapshot_ || *writtenSnapshot_ != now) &&
        writePuzzleSnapshot(puzzleSnapshotPath(), now))
        writtenSnapshot_ = std::move(now);
}

void Game::forgetSnapshot()
{
    if (snapshotOwned_)
        removePuzzleSnapshot(puzzleSnapshotPath());
    snapshotOwned_ = false;
    writtenSnapshot_.reset();
}

void Game::snapshotPuzzleStarted()
{
    // Starting a puzzle leaves the one played before: what was kept of it goes.
    forgetSnapshot();
    // Must come before continueSnapshot, which goes by the checksum and descriptors taken here. In
    // a scene not yet running, resumePending_ marks the resume as still to be done.
    identifySnapshotPuzzle();
    resumePending_ = !isRunning();
    if (!resumePending_)
        continueSnapshot();
}

void Game::continueSnapshot()
{
    resumePending_ = false;
    if (!playsSnapshotPuzzle())
        return;
    std::string path = puzzleSnapshotPath();
    PuzzleSnapshotRead read = readPuzzleSnapshot(path);
    if (!read.present)
        return;
    if (!read.snapshot) {
        dropSnapshot(path, read.fault);
        return;
    }
    const PuzzleSnapshot& saved = *read.snapshot;
    unsigned mode = currentMode();
    int pack = puzzle_->getPackNumber(), number = puzzle_->getPuzzleNumber();
    // The file is left as it is and not owned, so it waits until progress made on the present
    // puzzle replaces it.
    if (saved.mode != mode || saved.pack != static_cast<unsigned>(pack) ||
        saved.puzzle != static_cast<unsigned>(number)) {
        engine::log("Game: the puzzle in progress is puzzle %u of pack %u in %s; it waits while another is played",
                    saved.puzzle, saved.pack, modeText(saved.mode));
        return;
    }
    if (saved.boardChecksum != *snapshotBoard_) {
        dropSnapshot(path, "it was taken on another puzzle of that number: the puzzle set changed");
        return;
    }
    std::string fault;
    if (!replaySnapshot(*puzzle_, saved, fault)) {
        // The replay may have stopped part way with blocks already moved, so the board is loaded
        // afresh and identified again.
        puzzle_->removeAllChildren();
        puzzle_->loadPuzzle(number, pack);
        identifySnapshotPuzzle();
        puzzleReady(true);
        dropSnapshot(path, "an impossible position: " + fault);
        return;
    }
    moveCount_ = static_cast<int>(saved.moves.size());
    hintUsed_ = saved.hintUsed;
    // Set back by the time already played: at a total time of 100 s, 65000 ms give a start of 35,
    // so 10 s later the play counts 75 s.
    timerStart_ = engine::Director::shared()->getTotalTime() - static_cast<double>(saved.elapsedMilliseconds) / 1000.0;
    // The file holds the play being restored: the counter and the hint button below write nothing.
    snapshotOwned_ = true;
    writtenSnapshot_ = saved;
    if (saved.hint == PuzzleSnapshot::Hint::Solving) {
        // The solve a kill cut short runs again; its hint point was spent when it started.
        puzzleReady(false);
        puzzle_->setHintActive(true);
        puzzle_->solvePuzzle();
    } else {
        puzzleReady(true);
    }
    updateMoveCount();
    updateHintButton();
    engine::log("Game: puzzle %d of pack %d in %s continues where it was left: %d moves, %lld ms", number, pack,
                modeText(mode), moveCount_, static_cast<long long>(saved.elapsedMilliseconds));
}
