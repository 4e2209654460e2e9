/*
 * Decides whether the board has the screen, which it loses to a dialog, an alert, a puzzle change
 * or a solved puzzle, and applies the answer to the board's buttons, the back key and touches on
 * the puzzle. Buttons get their commands wrapped by boardCommand(), so the test is made at the
 * press. The back key goes to an open dialog first and otherwise opens the pause dialog over a
 * disabled board.
 */
#include "game/Game.h"

#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "game/dialogs/MenuDialog.h"

namespace {

// The dialogs of the scene, in the order the back key looks for them.
constexpr int kDialogTags[] = {Game::kPauseDialogTag, Game::kSolvedDialogTag, Game::kHintTutorialTag,
                               Game::kUndoTutorialTag};

}  // namespace

bool Game::boardHasScreen() const
{
    if (changingPuzzle_ || openAlerts_ > 0 || (puzzle_ && puzzle_->isSolved()))
        return false;
    for (int tag : kDialogTags)
        if (centerNode_ && centerNode_->getChildByTag(tag))
            return false;
    return true;
}

engine::MenuItem::Callback Game::boardCommand(void (Game::*command)(engine::Ref*))
{
    return [this, command](engine::MenuItem* sender) {
        if (boardHasScreen()) {
            (this->*command)(sender);
            return;
        }
        engine::log("Game: a button of the board pressed while the screen is not the board's; nothing done");
        // A toggle has moved on to its next state before its command: put the hint button back.
        updateHintButton();
    };
}

void Game::keyBackClicked()
{
    for (int tag : kDialogTags) {
        if (engine::Node* dialog = centerNode_->getChildByTag(tag)) {
            // The key is used up even if the tagged node is no Layer, so no pause dialog opens
            // over it.
            if (auto* layer = dynamic_cast<engine::Layer*>(dialog))
                layer->keyBackClicked();
            return;
        }
    }
    if (!boardHasScreen())
        return;
    // The board goes off before the dialog is made, so the failure path has to turn it on again.
    puzzleReady(false);
    MenuDialog* dialog = MenuDialog::create();
    if (!dialog) {
        engine::log("Game: the pause dialog cannot be made");
        puzzleReady(true);
        return;
    }
    centerNode_->addChild(dialog, kDialogZOrder, kPauseDialogTag);
}

void Game::puzzleReady(bool ready)
{
    enableMenuList(ready);
    // While a dialog is up, a ready of true brings back the menu but not the puzzle's touches.
    puzzle_->setIsTouchEnabled(ready && boardHasScreen());
}

void Game::enableMenuList(bool enabled)
{
    if (engine::Menu* menu = getButtonMenu())
        menu->setTouchEnabled(enabled);
}
