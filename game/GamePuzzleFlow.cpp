/*
 * Starts, restarts and changes puzzles and handles the alerts asked on the way. Moving to another
 * puzzle changes the position stored in the profile, and startPuzzle then loads whatever the
 * profile or custom_ names, so the two go together. Questions raise openAlerts_, and
 * clickedButtonAtIndex lowers it and carries out the answer. Between puzzles the board slides out
 * and in through a chain of three methods, each called when the slide before it ends.
 */
#include "game/Game.h"

#include "app/AppGlobals.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "game/GamePuzzleServices.h"
#include "game/dialogs/MenuDialog.h"
#include "host/MonetizationManager.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char* kClickSound = "sound/click.mp3";
constexpr float kPuzzleMoveDuration = 0.5f;

PlayerProfile* profile()
{
    return AppGlobals::sharedAppGlobals()->currentProfile();
}

// A draw of the 48-bit generator mapped to [-1, 1).
double signedDraw()
{
    // lrand48 gives 0 to 2^31 - 1, so 0 becomes -1, 2^30 becomes 0 and the largest draw stays just
    // short of 1.
    return static_cast<double>(lrand48()) * 2.0 / 2147483648.0 - 1.0;
}

// The profile's position when the puzzle database holds it; otherwise puzzle 0 of that pack, or of
// pack 0 for a pack that does not exist, stored in the profile.
void keepPositionInDatabase(PlayerProfile& player)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    unsigned pack = player.getCurrentPack(), puzzle = player.getCurrentPuzzle();
    // With 40 puzzles in pack 2, puzzle 40 is out of range and becomes puzzle 0 of pack 2; a pack
    // number past the last becomes pack 0.
    if (pack < globals->numberOfPacks() && puzzle < globals->numberOfPuzzlesInPack(pack))
        return;
    unsigned fallback = pack < globals->numberOfPacks() ? pack : 0;
    engine::log("Game: puzzle %u of pack %u is not in the puzzle database; starting puzzle 0 of pack %u", puzzle, pack,
                fallback);
    player.setCurrentPack(fallback);
    player.setCurrentPuzzle(0);
    player.updateDatabase();
}

}  // namespace

void Game::startPuzzle()
{
    // A position of the player's own counts no moves in the statistics.
    GamePuzzleServices::shared().setCountsStatistics(!custom_);
    if (custom_) {
        startCustomPuzzle();
        return;
    }
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    PlayerProfile* player = profile();
    if (player)
        keepPositionInDatabase(*player);
    // Without a profile the game plays puzzle 0 of pack 0 in mode 0.
    unsigned mode = player ? player->getMode() : 0;
    unsigned puzzle = player ? player->getCurrentPuzzle() : 0;
    unsigned pack = player ? player->getCurrentPack() : 0;

    puzzle_->removeAllChildren();
    if (!puzzle_->loadPuzzle(static_cast<int>(puzzle), static_cast<int>(pack)))
        engine::log("Game: puzzle %u of pack %u cannot be loaded", puzzle, pack);
    showRecord(puzzle, pack, mode);

    if (previousArrow_)
        previousArrow_->setVisible(puzzle > 0);
    // In a pack of 40 the next arrow is hidden at index 39, although nextPuzzle itself would go on
    // to the next pack.
    if (nextArrow_)
        nextArrow_->setVisible(puzzle + 1 < globals->numberOfPuzzlesInPack(pack));

    clearPlayState();

    setLabelText(kPuzzleLabelTag, globals->getLocalizeString(38, "Puzzle").text);
    setLabelText(kPuzzleNumberLabelTag, std::to_string(puzzle + 1));
    setLabelText(kPackNameLabelTag, globals->packName(pack).text);
    puzzleReady(true);
    startTimer();
    // Last, because it may bring a kept play back and then overwrites the move count, the timer
    // and the hint state set up above.
    snapshotPuzzleStarted();
}

void Game::clearPlayState()
{
    if (undoButton_)
        undoButton_->setEnabled(false);
    moveCount_ = 0;
    updateMoveCount();
    puzzle_->deactivateHintGuide();
    updateHintButton();
    hintUsed_ = false;
}

void Game::setLabelText(int tag, const std::string& text)
{
    // A label the scene does not have, or a node of another type, gives null and is passed over.
    if (auto* label = dynamic_cast<engine::LabelTTF*>(centerNode_->getChildByTag(tag)))
        label->setString(text);
}

void Game::showRecord(unsigned puzzle, unsigned pack, unsigned mode)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    int best = globals->movesForPuzzle(puzzle, pack, mode);
    for (const auto& star : stars_)
        star->setVisible(false);
    std::string record = globals->getLocalizeString(41, "Record:").text;
    if (mode == 1) {
        unsigned minimum = globals->minimumMovesForPuzzle(puzzle, pack);
        setLabelText(kMinimumLabelTag,
                     globals->getLocalizeString(320, "Min:").text + (minimum ? " " + std::to_string(minimum) : " --"));
    }
    // A best of 0 stands for no record yet. Otherwise mode 1 shows the star of the rank and the
    // number of moves, and the other modes show the seal.
    if (best == 0) {
        seal_->setVisible(false);
        if (mode == 1)
            setLabelText(kRecordLabelTag, record + " --");
    } else if (mode == 1) {
        if (engine::Sprite* star = getStar(globals->rankForPuzzle(puzzle, pack)))
            star->setVisible(true);
        setLabelText(kRecordLabelTag, record + " " + std::to_string(best));
    } else {
        double side = signedDraw();
        // The size lies from 6 up to 18: a draw of 0.5 gives 15, and a negative side turns it into
        // -15. Drawing the side apart from the size keeps the seal visibly tilted, with no angle
        // near 0.
        double size = 12.0 + 6.0 * signedDraw();
        seal_->setRotation(static_cast<float>(side < 0 ? -size : size));
        seal_->setVisible(true);
    }
}

void Game::updatePosition()
{
    ThemeManager* theme = currentTheme();
    unsigned mode = currentMode();
    bool challenge = mode == 1;
    std::string page = modePage(mode);
    const std::pair<int, const char*> labels[] = {{kMovesLabelTag, "moves"},     {kMoveCountLabelTag, "moves-count"},
                                                  {kRecordLabelTag, "best-moves"}, {kMinimumLabelTag, "minimum"},
                                                  {kPuzzleLabelTag, "puzzle"},
                                                  {kPuzzleNumberLabelTag, "puzzle-number"},
                                                  {kPackNameLabelTag, "pack-name"}};
    for (const auto& [tag, element] : labels) {
        engine::Node* label = centerNode_->getChildByTag(tag);
        if (!label)
            continue;
        if (tag == kMovesLabelTag || tag == kMoveCountLabelTag || tag == kRecordLabelTag || tag == kMinimumLabelTag)
            label->setVisible(challenge);
        if (theme)
            theme->setNode(label, page, element);
    }
    // Visibility is set by now; without a theme the default places from placeButtons and
    // placeLabels stand.
    if (!theme)
        return;
    for (const auto& star : stars_)
        theme->setNode(star, page, "star");
    theme->setNode(seal_, page, "seal");
    theme->setNode(previousArrow_, page, "left-arrow");
    theme->setNode(nextArrow_, page, "right-arrow");
}

void Game::restartPuzzle()
{
    // The red block that has reached the exit leaves the board and cannot be put back: the puzzle
    // starts again instead, and its leaving reports no solve.
    if (puzzle_->isSolved()) {
        startPuzzle();
        return;
    }
    puzzle_->restartPuzzle();
    moveCount_ = 0;
    // The solution at hand leads on from the position the hint was asked in, so the start position
    // needs a solve of its own. It belongs to the hint already paid for, and no point is spent.
    // The timer runs on through such a restart.
    if (puzzle_->isHintActive()) {
        puzzle_->deactivateHintGuide();
        puzzleReady(false);
        puzzle_->setHintActive(true);
        hintUsed_ = true;
        puzzle_->solvePuzzle();
    } else {
        puzzleReady(true);
    }
    // Last, so that the restart is kept with its new solve.
    updateMoveCount();
}

void Game::resetButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound(kClickSound);
    restartPuzzle();
}

bool Game::nextPuzzle()
{
    // Leaving a custom position counts as the step itself: the profile's puzzle is not moved on,
    // and true tells the caller to start it.
    if (leaveCustomPosition())
        return true;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    PlayerProfile* player = profile();
    if (!player)
        return false;
    unsigned pack = player->getCurrentPack();
    unsigned puzzle = player->getCurrentPuzzle();
    if (puzzle + 1 < globals->numberOfPuzzlesInPack(pack)) {
        player->setCurrentPuzzle(puzzle + 1);
    } else {
        // After a pack's last puzzle comes puzzle 0 of the next pack, and the last pack leads back
        // to the first: with 5 packs, (4 + 1) % 5 is 0.
        player->setCurrentPack((pack + 1) % globals->numberOfPacks());
        player->setCurrentPuzzle(0);
    }
    player->updateDatabase();
    return true;
}

bool Game::previousPuzzle()
{
    if (leaveCustomPosition())
        return true;
    PlayerProfile* player = profile();
    // Unlike nextPuzzle this stays within the pack: at puzzle 0 nothing changes and false is
    // returned.
    if (!player || player->getCurrentPuzzle() == 0)
        return false;
    player->setCurrentPuzzle(player->getCurrentPuzzle() - 1);
    player->updateDatabase();
    return true;
}

void Game::prevPuzzleButtonDidPress(engine::Ref*)
{
    // With no move made there is nothing to lose but a hint, so only an active one brings up a
    // question; after a move the player is asked whether to leave the puzzle.
    if (moveCount_ == 0) {
        if (puzzle_->isHintActive())
            deactivateHintWithDialog(kAlertHintOffPrevious);
        else
            leaveTowards(false);
        return;
    }
    confirmLeaving(kAlertLeavePrevious);
}

void Game::nextPuzzleButtonDidPress(engine::Ref*)
{
    if (moveCount_ == 0) {
        if (puzzle_->isHintActive())
            deactivateHintWithDialog(kAlertHintOffNext);
        else
            leaveTowards(true);
        return;
    }
    confirmLeaving(kAlertLeaveNext);
}

void Game::leaveTowards(bool next)
{
    // False means the position did not change, and the puzzle on the board is then left as it is.
    if (next ? nextPuzzle() : previousPuzzle())
        startPuzzle();
}

void Game::confirmLeaving(int tag)
{
    // An alert still open keeps a second one away; clickedButtonAtIndex lowers the count.
    if (openAlerts_ != 0)
        return;
    ++openAlerts_;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    globals->alertView(this, tag, globals->getLocalizeString(7, "Puzzle in progress").text,
                       globals->getLocalizeString(8, "Do you want to leave the current puzzle?").text,
                       globals->getLocalizeString(17, "Yes").text, globals->getLocalizeString(5, "No").text);
}

void Game::clickedButtonAtIndex(int tag, int index)
{
    // The alert no longer owns the screen once answered: what the answer does may give input back.
    openAlerts_ = std::max(0, openAlerts_ - 1);
    switch (tag) {
    case kAlertLeaveNext:
    case kAlertHintOffNext:
        // Index 0 is Yes. The guide needs no switching off here, since starting the puzzle ends it
        // through clearPlayState.
        if (index == 0)
            leaveTowards(true);
        break;
    case kAlertLeavePrevious:
    case kAlertHintOffPrevious:
        if (index == 0)
            leaveTowards(false);
        break;
    case kAlertLeaveForPosition:
        if (index == 0 && pendingPosition_)
            playCustomPosition(*pendingPosition_);
        // Emptied only after the call above, whose argument refers into it, and on No as well.
        pendingPosition_.reset();
        break;
    case kAlertHintUndo:
    case kAlertHintOff:
        hintAlertAnswered(tag, index);
        break;
    default:
        break;
    }
}

void Game::pauseButtonDidPress(engine::Ref*)
{
    AppGlobals::sharedAppGlobals()->playSound(kClickSound);
    keyBackClicked();
}

void Game::updateMoveCount()
{
    setLabelText(kMoveCountLabelTag, std::to_string(moveCount_));
    if (resetButton_)
        resetButton_->setEnabled(moveCount_ != 0);
    // At 0 moves the undo button stays on while a move can be redone, because its long press is
    // the redo: with the only move taken back, reset is off and undo is on.
    if (undoButton_)
        undoButton_->setEnabled(moveCount_ != 0 || (puzzle_ && puzzle_->canRedo()));
    keepSnapshot();
}

void Game::startTimer()
{
    timerStart_ = engine::Director::shared()->getTotalTime();
}

void Game::stopTimer()
{
    // The director's clock, not the wall's: a scripted game at its fixed step measures its own time.
    double seconds = engine::Director::shared()->getTotalTime() - timerStart_;
    // Kept in whole milliseconds: 12.3456 s become 12346.
    elapsedTime_ = static_cast<double>(std::llround(seconds * 1000));
}

void Game::previousPuzzleMoveOut()
{
    // Stays set through both slides, until puzzleMovedInAndReady clears it.
    changingPuzzle_ = true;
    engine::Point away = boardPosition_ + engine::Point(engine::Director::shared()->getWinSize().width, 0);
    puzzle_->runAction(engine::Sequence::create({engine::MoveTo::create(kPuzzleMoveDuration, away),
                                                 engine::CallFunc::create(this, &Game::nextPuzzleMoveIn)}));
}

void Game::nextPuzzleMoveIn()
{
    // Leaving a custom position may lay the scene out again for the profile's mode, board included.
    nextPuzzle();
    // Read only now, since nextPuzzle may have changed it through relayout. The board is then set
    // one window width to the right: with home at x 160 and a window 320 wide, it slides in from
    // 480.
    engine::Point home = boardPosition_;
    puzzle_->setPosition(home + engine::Point(engine::Director::shared()->getWinSize().width, 0));
    startPuzzle();
    puzzle_->runAction(engine::Sequence::create({engine::MoveTo::create(kPuzzleMoveDuration, home),
                                                 engine::CallFunc::create(this, &Game::puzzleMovedInAndReady)}));
}

void Game::puzzleMovedInAndReady()
{
    changingPuzzle_ = false;
    MonetizationManager::sharedMonetizationManager()->showInterstitial();
    puzzleReady(true);
}
