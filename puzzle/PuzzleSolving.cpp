/*
 * Carries a solve from the request to the first hint step without holding up the frame loop.
 * solvePuzzle gives the position to the solver and schedules update, which polls until the worker
 * has stopped and then starts a short delayed action that ends in didFinishSolvePuzzle. solving_
 * stays true through both waits, and stopSolving uses it to cancel at either stage.
 */
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "puzzle/Block.h"
#include "puzzle/Puzzle.h"

void Puzzle::solvePuzzle()
{
    stopSolving();
    // The new solve's guide replaces whatever step was shown; until it is found no block is the
    // hint block, so input given back meanwhile reaches none.
    if (Block* previous = blockWithTag(hintBlockTag_))
        previous->removeAllChildren();
    hintBlockTag_ = 0;
    if (game_) {
        if (engine::Node* panel = game_->createWaitingDialog("Solving puzzle..."))
            addChild(panel, kWaitingDialogZOrder, kWaitingDialogTag);
    }
    std::string state = puzzleString();
    engine::log("Puzzle string: %s", state.c_str());
    solving_ = true;
    solver_->solvePuzzleWithState(state);
    scheduleUpdate();
}

void Puzzle::update(float)
{
    if (solver_->isRunning())
        return;
    // Polling ends here, so the finishing action is started once per solve.
    unscheduleUpdate();
    if (getChildByTag(kWaitingDialogTag))
        removeChildByTag(kWaitingDialogTag);
    engine::Sequence* finish = engine::Sequence::create(
        {engine::DelayTime::create(kHintDelay), engine::CallFunc::create(this, &Puzzle::didFinishSolvePuzzle)});
    finish->setTag(kFinishSolveActionTag);
    runAction(finish);
}

void Puzzle::didFinishSolvePuzzle()
{
    if (!solving_ || solver_->isRunning())
        return;
    solving_ = false;
    const std::vector<int32_t>& solution = solver_->solution();
    int moves = static_cast<int>(solution.size());
    // The records refer to steps of the previous solution and mean nothing for the new one.
    hintHistory_.clear();
    engine::log("Found solution in %d moves", moves);
    if (moves == 0) {
        // Nothing to guide: the position is solved already or has no way out.
        deactivateHintGuide();
        if (game_) {
            game_->updateHintButton();
            game_->puzzleReady(true);
        }
        return;
    }
    // The first move to play is the last element, so 5 moves start at index 4.
    hintStepIndex_ = moves - 1;
    hintStepCode_ = static_cast<uint32_t>(solution.back());
    displayHintGuideFromStep(hintStepCode_);
    if (game_)
        game_->showHintTutorial();
}

void Puzzle::stopSolving()
{
    if (!solving_)
        return;
    // The solve may be in its polling or its delay stage, so the traces of both are removed.
    solving_ = false;
    unscheduleUpdate();
    stopActionByTag(kFinishSolveActionTag);
    if (getChildByTag(kWaitingDialogTag))
        removeChildByTag(kWaitingDialogTag);
    solver_->cancel();
}
