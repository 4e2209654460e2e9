/*
 * Resizes the window under a running game scene and checks that the layout adapts while the game
 * keeps its state. resizeTo swaps the render backend and lets the layout follow, and each test
 * then steps a frame before it reads positions or drags blocks. The cases are a paused puzzle,
 * dragging in landscape and the dim behind an open dialog.
 */
#include "game/support/GameFixture.h"

#include "engine/director/RenderBackend.h"
#include "engine/nodes/Layer.h"
#include "theme/WindowShape.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace game_testing {
namespace {

class WindowShapeTest : public GameFixture {
protected:
    // The window takes another size, as the window loop reports it.
    static void resizeTo(int width, int height)
    {
        // The new backend goes in first, so that followFrameShape works from the new size.
        engine::Director::shared()->setBackend(engine::SoftwareBackend::create(width, height));
        followFrameShape();
    }
};

TEST_F(WindowShapeTest, APuzzleInProgressKeepsItsBoardMovesAndDialogWhileTheWindowTurnsLandscapeAndBack)
{
    launch(1);
    drag(block(0), {{0, -cell()}, {0, -2 * cell()}});
    step(kSnapFrames);
    ASSERT_EQ(game->moveCount(), 1);
    game->pauseButtonDidPress(nullptr);
    advance(0.5f);
    ASSERT_NE(game->getCenterNode()->getChildByTag(Game::kPauseDialogTag), nullptr);

    // Both design sizes are 480 high and follow the window's ratio: 1280 / 800 * 480 = 768 and 640
    // / 960 * 480 = 320. The second shape is the launch size, so the board must come back to scale
    // 1.
    struct Shape {
        int width, height;
        engine::Size design;
        float boardScale;
    } shapes[] = {{1280, 800, {768, 480}, 1.3f}, {640, 960, {320, 480}, 1.0f}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        resizeTo(shape.width, shape.height);
        step();
        EXPECT_EQ(engine::Director::shared()->getWinSize(), shape.design);
        EXPECT_EQ(game->getCenterNode()->getPosition(), engine::Point(shape.design.width / 2, shape.design.height / 2));
        EXPECT_FLOAT_EQ(game->getPuzzle()->getScale(), shape.boardScale);
        EXPECT_EQ(game->moveCount(), 1);
        EXPECT_EQ(labelText(Game::kMoveCountLabelTag), "1");
        EXPECT_EQ(block(0)->getGridPos(), engine::Point(5, 3));
        EXPECT_EQ(game->getPuzzle()->getMoveHistory().size(), 1u);
        EXPECT_NE(game->getCenterNode()->getChildByTag(Game::kPauseDialogTag), nullptr) << "the dialog stays open";
        EXPECT_NE(game->getChildByTag(Game::kBackgroundTag), nullptr);
        EXPECT_NE(game->getCenterNode()->getChildByTag(Game::kModePictureTag), nullptr);
    }
}

TEST_F(WindowShapeTest, TheBoardTakesDragsInTheLandscapeLayout)
{
    launch(1);
    resizeTo(1280, 800);
    step();
    // Taken from the board's own scale, which is 1.3 in this layout, making a cell 65 points.
    // cell() goes by the centre node's scale instead, so the two drags of solveFirstPuzzle are
    // repeated here with this measure.
    float cellPoints = 50 * game->getPuzzle()->getScale();
    drag(block(0), {{0, -cellPoints}, {0, -2 * cellPoints}});
    step(kSnapFrames);
    drag(block(1), {{2 * cellPoints, 0}, {4 * cellPoints, 0}});
    step(kLeaveFrames + 1);
    EXPECT_EQ(game->moveCount(), 2);
    EXPECT_TRUE(game->getPuzzle()->isSolved());
}

TEST_F(WindowShapeTest, AnOpenDialogsDimStillCoversTheWindowAfterEachResize)
{
    launch(1);
    game->pauseButtonDidPress(nullptr);
    advance(0.5f);
    engine::Node* dialog = game->getCenterNode()->getChildByTag(Game::kPauseDialogTag);
    ASSERT_NE(dialog, nullptr);
    engine::LayerColor* dim = nullptr;
    for (const auto& child : dialog->getChildren())
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child.get()); layer && !dim)
            dim = layer;
    ASSERT_NE(dim, nullptr);
    // Spelling out std::pair once gives the bare pairs after it their type. The sizes follow one
    // another without a new launch, so each resize starts from the shape before.
    for (auto [width, height] : {std::pair{1920, 1080}, {768, 1024}, {1080, 2340}, {2048, 1536}, {480, 800}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        resizeTo(width, height);
        step();
        engine::Size window = engine::Director::shared()->getWinSize();
        const engine::Size& size = dim->getContentSize();
        // Opposite corners in world space take in the scale and position of the dim and its
        // parents; it covers the window when one lies at or below zero and the other at or beyond
        // the window's size.
        engine::Point lowest = dim->convertToWorldSpace(engine::Point(0, 0));
        engine::Point highest = dim->convertToWorldSpace(engine::Point(size.width, size.height));
        EXPECT_LE(lowest.x, 0);
        EXPECT_LE(lowest.y, 0);
        EXPECT_GE(highest.x, window.width);
        EXPECT_GE(highest.y, window.height);
    }
}

}  // namespace
}  // namespace game_testing
