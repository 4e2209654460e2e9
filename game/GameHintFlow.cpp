/*
 * Runs the hint and undo buttons. A press starts a solve on the puzzle or asks before ending the
 * guide shown, and the answer comes back through clickedButtonAtIndex to hintAlertAnswered.
 * updateHintButton works out the button's look from the hint points and the puzzle's hint state,
 * so it has to run after a change of either. The tutorials on the way are switched off in the
 * config once tried.
 */
#include "app/AppGlobals.h"
#include "engine/label/LabelTTF.h"
#include "game/Game.h"
#include "game/dialogs/HintTutorialDialog.h"
#include "game/dialogs/UndoTutorialDialog.h"
#include "game/dialogs/WaitingDialog.h"

#include <string>

namespace {

constexpr const char* kClickSound = "sound/click.mp3";

// The hint button's states: a hint can be started, a hint is active, no hint points.
constexpr unsigned kHintReady = 0;
constexpr unsigned kHintActive = 1;
constexpr unsigned kHintNoPoints = 2;

int hintPoints()
{
    PlayerProfile* profile = AppGlobals::sharedAppGlobals()->currentProfile();
    return profile ? profile->getHintPoint() : 0;
}

}  // namespace

void Game::updateHintButton()
{
    // Every change of the hint (started, switched off, ended without a solution) ends here.
    keepSnapshot();
    if (!hintButton_)
        return;
    int points = hintPoints();
    // A guide shown keeps the button on, even without points: switching it off costs nothing.
    bool guide = puzzle_ && puzzle_->isHintActive();
    // With no points and no guide the button takes its third look and is disabled. With a guide at
    // 0 points it goes on to state 1 and shows the count 0.
    if (points < 1 && !guide) {
        if (hintButton_->isEnabled()) {
            hintButton_->setSelectedIndex(kHintNoPoints);
            hintButton_->setEnabled(false);
        }
        return;
    }
    if (!hintButton_->isEnabled())
        hintButton_->setEnabled(true);
    unsigned state = guide ? kHintActive : kHintReady;
    hintButton_->setSelectedIndex(state);
    if (engine::LabelTTF* count = getHintCountLabel(state))
        count->setString(std::to_string(points));
}

void Game::hintButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound(kClickSound);
    unsigned state = hintButton_ ? hintButton_->getSelectedIndex() : kHintReady;
    // The index is taken as already moved on by the press: 1 asks to start a hint, 2 to end the
    // one shown. updateHintButton below sets it back to the true state, also while the question is
    // still open or when no hint was started.
    if (state >= kHintNoPoints) {
        deactivateHintWithDialog(kAlertHintOff);
    } else if (state == kHintActive && hintPoints() > 0 && puzzle_ && puzzle_->getBlockCount() > 0) {
        puzzleReady(false);
        puzzle_->setHintActive(true);
        hintUsed_ = true;
        puzzle_->solvePuzzle();
        // The point is spent as the solve starts, whatever it finds, and before updateHintButton
        // reads the count to show.
        if (PlayerProfile* profile = AppGlobals::sharedAppGlobals()->currentProfile()) {
            profile->useHintPoint();
            profile->updateDatabase();
        }
        Statistics* statistics = AppGlobals::sharedAppGlobals()->getStatistics();
        if (statistics && !custom_)
            statistics->increaseValueForStat("hints.count", true);
    }
    updateHintButton();
}

void Game::showHintTutorial()
{
    // The guide's first step is on the board.
    keepSnapshot();
    Config* config = AppGlobals::sharedAppGlobals()->getConfig();
    if (!config || config->getTutorialHint() <= 0) {
        puzzleReady(true);
        return;
    }
    if (HintTutorialDialog* tutorial = HintTutorialDialog::create())
        centerNode_->addChild(tutorial, kDialogZOrder, kHintTutorialTag);
    else
        puzzleReady(true);
    // Set to 0 even when the dialog could not be made, so the tutorial is tried once.
    config->setTutorialHint(0);
    config->updateDatabase();
}

void Game::deactivateHintWithDialog(int tag)
{
    // One question at a time: clickedButtonAtIndex lowers the count when the alert is answered.
    if (openAlerts_ != 0)
        return;
    ++openAlerts_;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    std::string title = globals->getLocalizeString(19, "Hint in progress").text;
    std::string yes = globals->getLocalizeString(17, "Yes").text;
    // Answers are numbered in the order of the buttons: Yes is 0, Restart 1 and Cancel 2, on which
    // hintAlertAnswered does nothing.
    if (tag == kAlertHintUndo) {
        globals->alertView(this, tag, title,
                           globals
                               ->getLocalizeString(21, "Tarnix needs to resolve the puzzle again.Do you want to continue "
                                                       "to undo the last move?If you want to undo so many steps you "
                                                       "may want to restart the puzzle.")
                               .text,
                           yes, globals->getLocalizeString(33, "Restart").text,
                           globals->getLocalizeString(22, "Cancel").text);
        return;
    }
    globals->alertView(this, tag, title,
                       globals->getLocalizeString(20, "Are you sure you want to disable the current hint?").text, yes,
                       globals->getLocalizeString(5, "No").text);
}

void Game::undoButtonDidPress(engine::Ref*)
{
    if (!puzzle_)
        return;
    Config* config = AppGlobals::sharedAppGlobals()->getConfig();
    if (config && config->getTutorialUndo() > 0) {
        puzzleReady(false);
        if (UndoTutorialDialog* tutorial = UndoTutorialDialog::create()) {
            centerNode_->addChild(tutorial, kDialogZOrder, kUndoTutorialTag);
        } else {
            puzzleReady(true);
            puzzle_->undoMove();
        }
        config->setTutorialUndo(0);
        config->updateDatabase();
        return;
    }
    // An empty hint history means no move made under the guide is left to take back. The undo
    // would go behind the position the solution starts from, so the player is asked first.
    if (puzzle_->isHintActive() && puzzle_->getHintHistory().empty()) {
        deactivateHintWithDialog(kAlertHintUndo);
        return;
    }
    puzzle_->undoMove();
}

void Game::undoButtonDidLongPress(engine::Ref*)
{
    if (puzzle_)
        puzzle_->redoMove();
}

void Game::hintAlertAnswered(int tag, int index)
{
    if (!puzzle_)
        return;
    if (tag == kAlertHintOff && index == 0) {
        puzzle_->deactivateHintGuide();
        updateHintButton();
    } else if (tag == kAlertHintUndo && index == 0) {
        // The guide goes before the undo, since its steps fit the position being left; the solve
        // then runs from the position the undo brings back. The hint was paid for when it started,
        // so no point is spent here.
        puzzle_->deactivateHintGuide();
        puzzle_->undoMove();
        puzzleReady(false);
        puzzle_->setHintActive(true);
        hintUsed_ = true;
        puzzle_->solvePuzzle();
        updateHintButton();
    } else if (tag == kAlertHintUndo && index == 1) {
        // The hint is left active, so restartPuzzle itself solves again from the start.
        restartPuzzle();
    }
}

engine::Node* Game::createWaitingDialog(const std::string& message)
{
    return WaitingDialog::dialogWithMessage(message.c_str());
}
