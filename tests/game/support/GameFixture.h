#pragma once

#include "app/AppGlobals.h"
#include "app/PuzzleSnapshotFile.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/finger.h"
#include "game/Game.h"
#include "puzzle/Block.h"
#include "support/LaunchFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace game_testing {

// The game as it launches (the shared launch fixture), then a game scene on the profile's
// position. Blocks are dragged with a finger in design points.
class GameFixture : public testing_support::LaunchFixture {
protected:
    // Frames of 1/60 s: a snap (0.08 s) is over in the fifth, the red block's exit (0.1 s) in the sixth.
    static constexpr int kSnapFrames = 5;
    static constexpr int kLeaveFrames = 6;

    void TearDown() override
    {
        game = nullptr;
        LaunchFixture::TearDown();
    }

    // A statistic as the users database holds it; -1 without its row.
    double storedStat(const std::string& name) const
    {
        std::string value = usersRow("SELECT value FROM statistics WHERE name='" + name + "'");
        return value.empty() ? -1 : std::stod(value);
    }

    // Launches on a frame of that size with the profile in `mode` at `puzzle` of `pack`, and shows
    // the game scene.
    void launch(unsigned mode, unsigned pack = 0, unsigned puzzle = 0, int width = 640, int height = 960)
    {
        std::string column = mode == 1 ? "2" : "1";
        usersSql("UPDATE profiles SET mode=" + std::to_string(mode) + ", pack" + column + "=" + std::to_string(pack) +
                 ", puzzle" + column + "=" + std::to_string(puzzle));
        launchOn(width, height, [] { return engine::Scene::create(); });
        // Each launch opens its puzzle afresh, unless the test keeps what an earlier one left in progress.
        if (!keepPuzzleInProgress)
            std::filesystem::remove(writable.file(kPuzzleSnapshotName));
        engine::Scene* scene = Game::scene();
        ASSERT_NE(scene, nullptr);
        engine::Director::shared()->replaceScene(scene);
        step();
        game = dynamic_cast<Game*>(scene->getChildByTag(Game::kLayerTag));
        ASSERT_NE(game, nullptr);
    }

    static PlayerProfile* profile() { return globals()->currentProfile(); }

    Block* block(int index) const { return game->getPuzzle()->blockWithTag(Puzzle::kFirstBlockTag + index); }

    // Where a block's centre lies in the design.
    static engine::Point designCentre(const engine::Node* node)
    {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    }

    // Touches the block at its centre, moves the finger by each offset (design points) from there and
    // lifts it where the last one left it.
    void drag(Block* target, std::initializer_list<engine::Point> path)
    {
        engine::Point start = designCentre(target);
        test_finger::Finger finger;
        finger.down(start);
        engine::Point last = start;
        for (engine::Point offset : path) {
            last = start + offset;
            finger.move(last);
        }
        finger.up(last);
    }

    // One cell of the board in design points.
    float cell() const { return 50 * game->getCenterNode()->getScale(); }

    std::string labelText(int tag) const
    {
        auto* label = dynamic_cast<engine::LabelTTF*>(game->getCenterNode()->getChildByTag(tag));
        return label ? label->getString() : "<none>";
    }

    // Puzzle 0 of pack 0 solved in two moves: the standing block out of row 2, then the red block off.
    void solveFirstPuzzle()
    {
        drag(block(0), {{0, -cell()}, {0, -2 * cell()}});
        step(kSnapFrames);
        drag(block(1), {{2 * cell(), 0}, {4 * cell(), 0}});
        step(kLeaveFrames + 1);
    }

    Game* game = nullptr;
    bool keepPuzzleInProgress = false;

};

}  // namespace game_testing
