/*
 * Lets the player play a position pasted as text in place of the profile's puzzles. textPasted
 * checks the text and then plays the position, asks first when a move has been made or a hint is
 * active, or shows what is wrong with it. While custom_ holds a position, startPuzzle hands over
 * to startCustomPuzzle; leaveCustomPosition empties it, and the next startPuzzle loads from the
 * profile again.
 */
#include "game/Game.h"

#include "app/AppGlobals.h"
#include "app/CustomPositionText.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "game/dialogs/RelaxPuzzleSolvedDialog.h"

namespace {

constexpr const char* kSolvedSound = "sound/solved.mp3";

std::string localized(unsigned id, const std::string& english)
{
    return AppGlobals::sharedAppGlobals()->getLocalizeString(id, english).text;
}

}  // namespace

engine::Scene* Game::sceneWithPosition(const CustomPosition& position)
{
    engine::Scene* scene = Game::scene();
    if (!scene)
        return nullptr;
    // playCustomPosition turns away a position with a fault, so the scene is then returned just as
    // Game::scene() made it.
    if (auto* game = dynamic_cast<Game*>(scene->getChildByTag(kLayerTag)))
        game->playCustomPosition(position);
    return scene;
}

void Game::textPasted(const std::string& text)
{
    if (!boardHasScreen()) {
        engine::log("Game: text pasted while the screen is not the board's; nothing done");
        return;
    }
    CustomPosition position = checkCustomPosition(text);
    if (!position.isPlayable()) {
        // The fault is worded twice: in English for the log here, localized for the alert below.
        std::string fault = customPositionFaultText(position, [](unsigned, const std::string& english) { return english; });
        engine::log("Game: the pasted text is not a position to play: %s", fault.c_str());
        ++openAlerts_;
        AppGlobals::sharedAppGlobals()->alertView(this, kAlertPositionFault, customPositionFaultTitle(localized),
                                                  customPositionFaultText(position, localized), localized(6, "OK"));
        return;
    }
    if (moveCount_ == 0 && !puzzle_->isHintActive()) {
        playCustomPosition(position);
        return;
    }
    // Held until the alert is answered: clickedButtonAtIndex plays it on Yes and empties it on
    // either answer.
    pendingPosition_ = position;
    confirmLeaving(kAlertLeaveForPosition);
}

void Game::playCustomPosition(const CustomPosition& position)
{
    if (!position.isPlayable()) {
        engine::log("Game: a position with a fault is not played");
        return;
    }
    // Asked before custom_ is set, because a custom position is played in mode 0: only a change
    // from another mode needs a new layout, and relayout must find custom_ in place.
    bool modeChanges = currentMode() != 0;
    custom_ = position;
    engine::log("Game: playing the position %s, minimum %u moves", position.state.c_str(), position.minimum);
    if (modeChanges)
        relayout();
    startPuzzle();
}

bool Game::leaveCustomPosition()
{
    if (!custom_)
        return false;
    custom_.reset();
    engine::log("Game: leaving the custom position for the puzzles");
    if (currentMode() != 0)
        relayout();
    return true;
}

void Game::startCustomPuzzle()
{
    puzzle_->removeAllChildren();
    puzzle_->loadBlocks(custom_->blockDescriptors(), static_cast<int>(custom_->minimum));
    seal_->setVisible(false);
    for (const auto& star : stars_)
        star->setVisible(false);
    // Either arrow leads back to the puzzles, where the player was.
    if (previousArrow_)
        previousArrow_->setVisible(true);
    if (nextArrow_)
        nextArrow_->setVisible(true);
    clearPlayState();
    setLabelText(kPuzzleLabelTag, localized(332, "Custom"));
    // The puzzle number's label shows the minimum here, and the pack's label below it says so.
    setLabelText(kPuzzleNumberLabelTag, std::to_string(custom_->minimum));
    setLabelText(kPackNameLabelTag, localized(333, "Minimum"));
    puzzleReady(true);
    startTimer();
    // What was kept of the puzzle played before goes; nothing of a custom position is kept.
    snapshotPuzzleStarted();
}

void Game::customPositionSolved()
{
    puzzle_->deactivateHintGuide();
    updateHintButton();
    puzzleReady(false);
    AppGlobals::sharedAppGlobals()->playSound(kSolvedSound);
    engine::log("Game: custom position solved in %d moves (minimum %u); nothing is recorded", moveCount_,
                custom_->minimum);
    if (RelaxPuzzleSolvedDialog* dialog = RelaxPuzzleSolvedDialog::create())
        centerNode_->addChild(dialog, kDialogZOrder, kSolvedDialogTag);
}
