#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/keys/FocusRing.h"
#include "engine/keys/KeyDispatcher.h"
#include "puzzle/Block.h"

#include <vector>

class Game;

namespace engine {
class MenuItem;
}

// The game played from the keyboard (and a gamepad, whose presses arrive as keys).
//
// Tab and Shift+Tab select the next and previous block that a finger could drag, the arrow keys
// across the selected block's axis the nearest such block that way, and any arrow key the red block
// (or the hint's block) while none is selected; a ring in the theme's focus colour shows the
// selection. The arrow keys along the block's axis slide it a cell at a time as the board allows.
// The slide is one drag: it counts when another block is selected, Return or Space is pressed, a
// shortcut is used, kSlideSettle seconds pass without a key, or the red block reaches the exit.
//
// Shortcuts press the game's own buttons, exactly when a click on them would act: U or Ctrl+Z undo,
// Ctrl+Y or Ctrl+Shift+Z redo (the undo button's long press), R restart, H hint, P and the pause key pause, N and Page Down the next puzzle, Shift+N and Page Up
// the previous one; the board's own rule (Game::boardHasScreen) holds for them as for clicks. While
// a dialog has the board's buttons off, the keys pass on, so that the focus reaches its buttons.
class KeyboardPlay : public engine::Ref, public engine::KeyDelegate {
public:
    static constexpr float kSlideSettle = 0.6f;
    static constexpr int kKeyPriority = 0;
    static constexpr int kRingZOrder = 6;

    // `game` owns the returned object and outlives it.
    static KeyboardPlay* create(Game* game);
    ~KeyboardPlay() override;

    // Listening to keys, while the game is on the stage.
    void start();
    // Ends a slide under way, as a lifted finger would, and stops listening.
    void stop();

    bool keyPressed(const engine::KeyPress& press) override;
    void keyDelegateRetain() override { retain(); }
    void keyDelegateRelease() override { release(); }

    Block* getSelected() const;
    engine::FocusRing* getRing() const { return ring_.get(); }

private:
    explicit KeyboardPlay(Game* game) : game_(game) {}
    bool init();

    bool menuTakesTouches() const;
    // The blocks a finger could drag now, in tag order.
    std::vector<Block*> selectableBlocks() const;
    void select(Block* block);
    bool selectByTab(bool backwards);
    bool selectToward(engine::Key arrow);
    bool slide(engine::Key arrow);
    void settle();
    // Presses the shortcut's button as a click (or for redo a long press) would: only while its
    // menu takes touches and it is enabled.
    bool shortcut(const engine::KeyPress& press);

    Game* game_;
    engine::RefPtr<engine::FocusRing> ring_;
    engine::RefPtr<Block> sliding_;
};
