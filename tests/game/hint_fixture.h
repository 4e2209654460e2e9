#pragma once

#include "game/dialogs/TutorialDialog.h"
#include "game/support/GameFixture.h"

#include <string>

namespace game_testing {

// The game scene on puzzle 0 of pack 0 (the standing block two cells down, then the red block off)
// with the tutorials and hint points set before the launch.
class HintFixture : public GameFixture {
protected:
    struct Start {
        bool hintTutorial = false;
        bool undoTutorial = false;
        int hintPoints = 10;
        unsigned pack = 0;
        unsigned puzzle = 0;
    };

    void launchWith(const Start& start)
    {
        usersSql("UPDATE config SET tutorial_hint=" + std::to_string(start.hintTutorial ? 1 : 0) +
                 ", tutorial_undo=" + std::to_string(start.undoTutorial ? 1 : 0));
        usersSql("UPDATE profiles SET hintpoint=" + std::to_string(start.hintPoints));
        launch(0, start.pack, start.puzzle);
    }

    Puzzle* puzzle() const { return game->getPuzzle(); }
    // Ctrl+Y, the redo key, as the front ends deliver it.
    static void pressRedoKey()
    {
        engine::KeyPress press;
        press.character = 'y';
        press.control = true;
        engine::Director::shared()->getKeyDispatcher().dispatchKey(press);
    }
    Block* hintBlock() const { return puzzle()->blockWithTag(puzzle()->getHintBlockTag()); }
    int hintPoints() const { return profile()->getHintPoint(); }

    // Runs frames until a solve has been taken up by the guide.
    void waitForGuide()
    {
        runUntil([this] { return !puzzle()->isSolving(); }, 600);
        step();
    }

    void pressHint() { game->getHintButton()->activate(); }
    // Presses the hint button and waits for the first step.
    void takeHint()
    {
        pressHint();
        waitForGuide();
    }

    // Touches the middle of a node and lifts the finger there.
    static void tap(const engine::Node* node)
    {
        tapAt(designCentre(node));
    }
    static void tapAt(engine::Point at)
    {
        test_finger::Finger finger;
        finger.down(at);
        finger.up(at);
    }

    TutorialDialog* tutorial(int tag) const
    {
        return dynamic_cast<TutorialDialog*>(game->getCenterNode()->getChildByTag(tag));
    }

    bool isRegistered(engine::TouchDelegate* delegate) const
    {
        return engine::Director::shared()->getTouchDispatcher().isRegistered(delegate);
    }
};

}  // namespace game_testing
