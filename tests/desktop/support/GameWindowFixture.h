#pragma once

#include "game/Game.h"
#include "game/KeyboardPlay.h"
#include "puzzle/Block.h"
#include "puzzle/Puzzle.h"
#include "desktop/support/WindowFixture.h"

#include <string>

namespace window_testing {

// The game scene in a window, on the profile's puzzle `puzzle` of `pack` in Challenge mode, with
// the tutorials already seen (so a first undo or hint acts at once).
class GameWindowFixture : public WindowFixture {
protected:
    void openGame(unsigned pack = 0, unsigned puzzle = 0)
    {
        usersSql("UPDATE profiles SET mode=1, pack2=" + std::to_string(pack) + ", puzzle2=" + std::to_string(puzzle));
        usersSql("UPDATE config SET tutorial_hint=0, tutorial_undo=0");
        launchWindow([] { return Game::scene(); });
        engine::Scene* scene = engine::Director::shared()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        game = dynamic_cast<Game*>(scene->getChildByTag(Game::kLayerTag));
        ASSERT_NE(game, nullptr);
    }

    void TearDown() override
    {
        game = nullptr;
        WindowFixture::TearDown();
    }

    Block* block(int index) const { return game->getPuzzle()->blockWithTag(Puzzle::kFirstBlockTag + index); }
    Block* selected() const { return game->getKeyboardPlay()->getSelected(); }

    // Where a block's centre shows on the 640x960 frame, in pixels from the top-left.
    static engine::Point framePixelOf(const engine::Node* node)
    {
        const engine::Size& size = node->getContentSize();
        return engine::Director::shared()->convertToUI(
            node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
    }

    engine::Node* dialog(int tag) const { return game->getCenterNode()->getChildByTag(tag); }

    Game* game = nullptr;
};

}  // namespace window_testing
