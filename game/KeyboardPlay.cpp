/*
 * Turns key presses into block selection, block slides and button presses. keyPressed() first
 * checks that the buttons take touches and the board has the screen, then hands the key to a
 * selection method, slide() or shortcut(). The selection is kept as the ring's target, while
 * sliding_ holds the block of an unfinished drag. settle() ends that drag, whether another
 * selection, a shortcut, the timer or stop() asks for it. Keys arrive only between start() and
 * stop(), which add and remove the key delegate.
 */
#include "game/KeyboardPlay.h"

#include "app/AppGlobals.h"
#include "engine/director/Director.h"
#include "engine/math/AffineTransform.h"
#include "engine/menu/Menu.h"
#include "game/Game.h"
#include "puzzle/Block.h"
#include "puzzle/Puzzle.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"

#include <algorithm>
#include <cmath>

using engine::Key;

namespace {

// Names the one timer that slide() restarts and settle() cancels; both must use the same key.
const std::string kSettleKey = "keyboard-slide-settle";

// Here y grows upwards, so Up is +1, whereas slide() passes +1 to the block for Down.
engine::Point directionOf(Key arrow)
{
    switch (arrow) {
    case Key::Left: return {-1, 0};
    case Key::Right: return {1, 0};
    case Key::Up: return {0, 1};
    case Key::Down: return {0, -1};
    default: return {};
    }
}

bool alongAxis(const Block& block, Key arrow)
{
    return block.isHorizontal() ? (arrow == Key::Left || arrow == Key::Right) : (arrow == Key::Up || arrow == Key::Down);
}

// World space lets selectToward() compare the edges of blocks whatever their own transforms are.
engine::Rect worldBox(const Block& block)
{
    return engine::transformedBounds(block.nodeToWorldTransform(), block.getContentSize());
}

engine::Point centreOf(const engine::Rect& box)
{
    return {box.midX(), box.midY()};
}

}  // namespace

KeyboardPlay* KeyboardPlay::create(Game* game)
{
    auto* play = new KeyboardPlay(game);
    return engine::createAutoreleased(play, play->init());
}

bool KeyboardPlay::init()
{
    if (!game_)
        return false;
    ring_ = engine::FocusRing::create();
    return ring_ != nullptr;
}

KeyboardPlay::~KeyboardPlay()
{
    // The timer's callback captures a bare this, so it must not stay scheduled once the object is
    // gone.
    engine::Director::shared()->getScheduler().unscheduleAllForTarget(this);
}

void KeyboardPlay::start()
{
    if (ThemeManager* theme = currentTheme())
        ring_->setColor(theme->getFocusColor());
    // The ring is moved only when its parent differs, so a repeated start() leaves it where it is.
    if (engine::Node* centre = game_->getCenterNode(); centre && ring_->getParent() != centre) {
        ring_->removeFromParent();
        centre->addChild(ring_.get(), kRingZOrder);
    }
    engine::Director::shared()->getKeyDispatcher().addDelegate(this, kKeyPriority);
}

void KeyboardPlay::stop()
{
    // Settling is asked for directly because select(nullptr) skips it when getSelected() is
    // already null, as for a block that has been hidden.
    settle();
    select(nullptr);
    engine::Director::shared()->getKeyDispatcher().removeDelegate(this);
}

Block* KeyboardPlay::getSelected() const
{
    // The target is checked afresh on each call: a block that has left the current puzzle, stopped
    // running or been hidden counts as no selection.
    auto* block = dynamic_cast<Block*>(ring_->getTarget());
    Puzzle* puzzle = game_->getPuzzle();
    if (!block || !puzzle || block->getParent() != puzzle || !block->isRunning() || !block->isVisible())
        return nullptr;
    return block;
}

bool KeyboardPlay::menuTakesTouches() const
{
    engine::Menu* menu = game_->getButtonMenu();
    return game_->getPuzzle() && menu && menu->isTouchEnabled() && menu->isEnabled();
}

std::vector<Block*> KeyboardPlay::selectableBlocks() const
{
    std::vector<Block*> blocks;
    Puzzle* puzzle = game_->getPuzzle();
    if (!puzzle)
        return blocks;
    for (int i = 0; i < puzzle->getBlockCount(); ++i)
        if (Block* block = puzzle->blockWithTag(Puzzle::kFirstBlockTag + i);
            block && block->isTouchEnabled() && block->isVisible())
            blocks.push_back(block);
    return blocks;
}

void KeyboardPlay::select(Block* block)
{
    // Selecting the same block again leaves its slide going.
    if (block != getSelected())
        settle();
    ring_->setTarget(block);
}

bool KeyboardPlay::keyPressed(const engine::KeyPress& press)
{
    // With the board's buttons off (a dialog is open) the keys go on to the dialog's buttons; while
    // the board does not have the screen otherwise, nothing acts.
    if (!menuTakesTouches() || !game_->boardHasScreen()) {
        settle();
        // True uses the key up while the menu is on but the board lacks the screen; false lets it
        // go on to a dialog.
        return menuTakesTouches();
    }
    if (press.key == Key::Tab)
        return selectByTab(press.shift);
    if (press.isArrow()) {
        // A selected block that no longer takes touches cannot slide, so an arrow looks for
        // another one even along its axis.
        Block* selected = getSelected();
        if (!selected || !selected->isTouchEnabled())
            return selectToward(press.key);
        return alongAxis(*selected, press.key) ? slide(press.key) : selectToward(press.key);
    }
    if (press.key == Key::Return || press.key == Key::Space) {
        // Read before settle(), which empties sliding_. Without a slide or a selection the key is
        // left for others.
        bool sliding = sliding_ != nullptr;
        settle();
        return sliding || getSelected() != nullptr;
    }
    return shortcut(press);
}

bool KeyboardPlay::selectByTab(bool backwards)
{
    std::vector<Block*> blocks = selectableBlocks();
    if (blocks.empty())
        return false;
    Block* selected = getSelected();
    auto at = std::find(blocks.begin(), blocks.end(), selected);
    const int count = static_cast<int>(blocks.size());
    // Wraps round at both ends: with 5 blocks, going back from index 0 gives (0 + 4) % 5 = 4. A
    // selection missing from the list starts at the first block, or at the last when going
    // backwards.
    int index = at == blocks.end() ? (backwards ? count - 1 : 0)
                                   : (static_cast<int>(at - blocks.begin()) + (backwards ? count - 1 : 1)) % count;
    select(blocks[static_cast<size_t>(index)]);
    return true;
}

bool KeyboardPlay::selectToward(Key arrow)
{
    std::vector<Block*> blocks = selectableBlocks();
    if (blocks.empty())
        return false;
    Block* selected = getSelected();
    if (!selected) {
        // The red block first, or the block a hint asks to move.
        Puzzle* puzzle = game_->getPuzzle();
        Block* first = blocks.front();
        // The first block in tag order stands in when none matches; if several match, the last one
        // wins.
        for (Block* block : blocks)
            if (puzzle->isHintActive() ? block->getTag() == puzzle->getHintBlockTag() : block->isRed())
                first = block;
        select(first);
        return true;
    }
    // The nearest block that reaches further that way than the selected one: beside a long block,
    // a shorter one level with its middle can be reached both ways.
    const engine::Point direction = directionOf(arrow);
    const engine::Rect from = worldBox(*selected);
    const engine::Point origin = centreOf(from);
    Block* best = nullptr;
    float bestScore = 0;
    for (Block* block : blocks) {
        const engine::Rect box = worldBox(*block);
        // How much further the block's leading edge lies than the selected one's, in the arrow's
        // direction. Under 1 counts as level, which keeps tiny rounding differences from making a
        // candidate.
        float reach = direction.x > 0   ? box.maxX() - from.maxX()
                      : direction.x < 0 ? from.minX() - box.minX()
                      : direction.y > 0 ? box.maxY() - from.maxY()
                                        : from.minY() - box.minY();
        if (block == selected || reach < 1)
            continue;
        engine::Point delta = centreOf(box) - origin;
        float along = std::fabs(delta.x * direction.x + delta.y * direction.y);
        // Distance off the arrow's line counts double: a block 100 along and 20 aside scores 140
        // and loses to one 130 straight ahead. On a tie the earlier block in tag order stays.
        float score = along + 2 * std::fabs(delta.x * direction.y - delta.y * direction.x);
        if (!best || score < bestScore) {
            best = block;
            bestScore = score;
        }
    }
    if (best)
        select(best);
    // With no block that way the selection stays, but the key is still used up.
    return true;
}

bool KeyboardPlay::slide(Key arrow)
{
    Block* block = getSelected();
    if (sliding_ != block)
        settle();
    if (!sliding_) {
        // A block that refuses the drag leaves sliding_ empty, so the next arrow tries again.
        if (!block->beginKeySlide())
            return true;
        sliding_ = block;
    }
    const bool forward = arrow == Key::Right || arrow == Key::Down;
    block->keySlide(forward ? 1 : -1);
    engine::Scheduler& scheduler = engine::Director::shared()->getScheduler();
    // Each step cancels the timer and sets it anew, so the pause is counted from the last key. A
    // solved puzzle settles at once without waiting for it.
    scheduler.unscheduleCallback(this, kSettleKey);
    if (Puzzle* puzzle = game_->getPuzzle(); puzzle && puzzle->isSolved()) {
        settle();
        return true;
    }
    scheduler.scheduleCallback(this, kSettleKey, [this](float) { settle(); }, 0, 0, kSlideSettle, false);
    return true;
}

void KeyboardPlay::settle()
{
    engine::Director::shared()->getScheduler().unscheduleCallback(this, kSettleKey);
    // Emptying sliding_ first makes a nested or repeated settle() find nothing to end, while the
    // local reference keeps the block alive to the end of this one.
    engine::RefPtr<Block> block = std::move(sliding_);
    if (!block || !block->isDragging())
        return;
    block->endKeySlide();
    // A slide moves whole cells: the block already stands where the snap would take it, and a
    // shortcut right after the slide (an undo) must not find it still moving.
    if (block->getPosition() == block->screenPosition())
        block->stopActionByTag(Block::kSnapActionTag);
}

bool KeyboardPlay::shortcut(const engine::KeyPress& press)
{
    // Redo is tested before undo. U undoes even with Ctrl held, because its test comes before the
    // one that turns other Ctrl combinations away.
    const bool redo = press.control && (press.shift ? press.isCharacter('z') : press.isCharacter('y'));
    engine::MenuItem* button = nullptr;
    if (redo || press.isCharacter('u') || (press.control && !press.shift && press.isCharacter('z')))
        button = game_->getUndoButton();
    else if (press.control)
        return false;
    else if (press.isCharacter('r'))
        button = game_->getResetButton();
    else if (press.isCharacter('h'))
        button = game_->getHintButton();
    else if (press.isCharacter('p') || press.key == Key::Pause)
        button = game_->getPauseButton();
    else if ((press.isCharacter('n') && !press.shift) || press.key == Key::PageDown)
        button = game_->getNextArrow();
    else if ((press.isCharacter('n') && press.shift) || press.key == Key::PageUp)
        button = game_->getPreviousArrow();
    else
        return false;
    // A held key acts once: its repeats are used up here, before they could end a slide or press
    // the button again.
    if (press.repeat)
        return true;
    // The slide ends first, so the tests below and the button meet the board as the finished move
    // leaves it.
    settle();
    if (!button || !menuTakesTouches() || !button->isEnabled())
        return true;
    // Keeps the item alive through its own command, even if that command removes it from the menu.
    engine::RefPtr<engine::MenuItem> kept = button;
    if (redo)
        game_->undoButtonDidLongPress(button);
    else
        button->activate();
    return true;
}
