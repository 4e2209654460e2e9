/*
 * Leads the player through the solver's solution one step at a time. The solution is stored last
 * move first, so hintStepIndex_ counts down as steps are done and up again when an undo gives one
 * back. Each step is a packed code that the helpers split into start cell, direction and target.
 * The hint history tells an undo which block's step the undone move had belonged to.
 */
#include "engine/base/Log.h"
#include "puzzle/Block.h"
#include "puzzle/Puzzle.h"

#include <cstdlib>

namespace {

engine::Point stepStart(uint32_t code)
{
    return {static_cast<float>(code >> 12 & 0xFu), static_cast<float>(code >> 8 & 0xFu)};
}

unsigned stepDirection(uint32_t code) { return code >> 4 & 0xFu; }

// The arrow that points from `at` toward `target` along the step's axis.
unsigned arrowToward(unsigned direction, const engine::Point& at, const engine::Point& target)
{
    // The arrow turns round only when the block has gone past the target. For a step to the right
    // with its target in column 4, a block in column 5 gets a left arrow, while one in column 2 or
    // already in column 4 keeps the right arrow.
    switch (direction) {
    case BasicSolver::kUp:
        return at.y < target.y ? BasicSolver::kDown : BasicSolver::kUp;
    case BasicSolver::kDown:
        return at.y > target.y ? BasicSolver::kUp : BasicSolver::kDown;
    case BasicSolver::kLeft:
        return at.x < target.x ? BasicSolver::kRight : BasicSolver::kLeft;
    case BasicSolver::kRight:
        return at.x > target.x ? BasicSolver::kLeft : BasicSolver::kRight;
    default:
        return direction;
    }
}

}  // namespace

engine::Point Puzzle::hintTargetOf(uint32_t code)
{
    engine::Point target = stepStart(code);
    float distance = static_cast<float>(code & 0xFu);
    // Rows count downward, so a move up lowers y. Code 0x1223 starts at (1, 2) and goes 3 cells
    // right, to (4, 2). An unknown direction leaves the target at the start cell.
    switch (stepDirection(code)) {
    case BasicSolver::kLeft:
        target.x -= distance;
        break;
    case BasicSolver::kRight:
        target.x += distance;
        break;
    case BasicSolver::kUp:
        target.y -= distance;
        break;
    case BasicSolver::kDown:
        target.y += distance;
        break;
    default:
        break;
    }
    return target;
}

void Puzzle::displayHintGuideFromStep(uint32_t code)
{
    engine::Point start = stepStart(code);
    for (const auto& child : getChildren()) {
        Block* block = dynamic_cast<Block*>(child.get());
        // The code carries no tag, so the block is found by the cell where the step begins. If no
        // block stands exactly there, the hint block stays the same.
        if (!block || block->getGridPos() != start)
            continue;
        hintBlockTag_ = block->getTag();
        block->setHintTarget(hintTargetOf(code));
        block->displayHintGuide(stepDirection(code));
        block->setIsTouchEnabled(true);
    }
}

void Puzzle::displayHintGuideFromStep(uint32_t code, int tag)
{
    for (const auto& child : getChildren()) {
        Block* block = dynamic_cast<Block*>(child.get());
        if (!block)
            continue;
        if (block->getTag() != tag) {
            block->setIsTouchEnabled(false);
            continue;
        }
        hintBlockTag_ = tag;
        engine::Point target = hintTargetOf(code);
        block->setHintTarget(target);
        // After an undo the block may stand on either side of the target, so the direction in the
        // code alone could point the wrong way.
        block->displayHintGuide(arrowToward(stepDirection(code), block->getGridPos(), target));
        block->setIsTouchEnabled(true);
    }
}

void Puzzle::hintStepDidMove()
{
    // Index 0 is the solution's last step. A solution of 5 moves is played from index 4 down to 0.
    if (hintStepIndex_ < 1)
        return;
    const std::vector<int32_t>& solution = solver_->solution();
    // The index is checked before it is lowered, so an index equal to the size is still allowed:
    // it becomes the last valid one.
    if (static_cast<size_t>(hintStepIndex_) > solution.size()) {
        engine::log("Puzzle: hint step %d lies beyond a solution of %zu moves", hintStepIndex_ - 1, solution.size());
        return;
    }
    --hintStepIndex_;
    hintStepCode_ = static_cast<uint32_t>(solution[static_cast<size_t>(hintStepIndex_)]);
    displayHintGuideFromStep(hintStepCode_);
}

void Puzzle::followUndoWithHintGuide(Block& block)
{
    if (block.getTag() == hintBlockTag_) {
        if (block.getGridPos() == block.getHintTarget()) {
            // The arrow and the dragging go before the next step is shown, because that step may
            // belong to the same block and switch both on again.
            block.removeAllChildren();
            block.setIsTouchEnabled(false);
            hintStepDidMove();
        } else {
            block.reverseHintArrowIfPastTarget();
        }
    }
    if (hintHistory_.empty())
        return;
    const std::string& record = hintHistory_.back();
    if (record != "-1" && record != std::to_string(hintBlockTag_)) {
        // The undone move finished the step of an earlier hint block: that step comes back.
        if (Block* current = blockWithTag(hintBlockTag_))
            current->removeAllChildren();
        const std::vector<int32_t>& solution = solver_->solution();
        // The earlier step sits one index higher. In a solution of 5 moves index 2 goes back to 3,
        // while index 4 is the first step and has none before it.
        if (hintStepIndex_ >= 0 && static_cast<size_t>(hintStepIndex_) + 1 < solution.size()) {
            ++hintStepIndex_;
            hintStepCode_ = static_cast<uint32_t>(solution[static_cast<size_t>(hintStepIndex_)]);
            displayHintGuideFromStep(hintStepCode_, std::atoi(record.c_str()));
        }
    }
    // The record is a reference into this history, so it is removed only after its last use.
    hintHistory_.pop_back();
}

void Puzzle::deactivateHintGuide()
{
    // This comes before the check for an active hint, so a pending solve is dropped even when no
    // guide is on.
    stopSolving();
    if (!hintActive_)
        return;
    for (const auto& child : getChildren()) {
        Block* block = dynamic_cast<Block*>(child.get());
        if (!block)
            continue;
        block->setIsTouchEnabled(true);
        engine::log("deactivateHintGuide() - Block: %d enabled: %s", block->getTag(),
                    block->isTouchEnabled() ? "true" : "false");
        if (block->getTag() == hintBlockTag_)
            block->removeAllChildren();
    }
    // The flag is set directly to match the blocks just switched on; setIsTouchEnabled would reach
    // only the hint block while the hint is still active.
    blocksEnabled_ = true;
    hintActive_ = false;
}
