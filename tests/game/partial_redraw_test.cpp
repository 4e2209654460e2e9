#include "engine/pixel_probe.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/solved_fixture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace game_testing {
namespace {

namespace probe = pixel_probe;

// A frame drawn only where it changed must hold the pixels of the same frame drawn whole.
class PartialRedrawTest : public SolvedFixture {
protected:
    static engine::SoftwareRenderer* renderer()
    {
        return dynamic_cast<engine::SoftwareRenderer*>(engine::Director::shared()->getRenderer());
    }

    // Steps a frame and returns how many rows it drew; a frame it drew is checked against the same
    // frame drawn whole.
    int stepAndCompare()
    {
        engine::Director* director = engine::Director::shared();
        uint64_t drawn = director->getDrawnFrames();
        step();
        if (director->getDrawnFrames() == drawn)
            return 0;
        int rows = renderer()->rowsDrawnInLastFrame();
        probe::SurfacePtr partial = probe::frame();
        renderer()->redrawWholeFrame();
        director->setNeedsDraw();
        probe::SurfacePtr whole = probe::frame();
        EXPECT_EQ(renderer()->rowsDrawnInLastFrame(), whole->h);
        for (int y = 0; y < whole->h; ++y) {
            const auto* a = static_cast<const uint8_t*>(partial->pixels) + y * partial->pitch;
            const auto* b = static_cast<const uint8_t*>(whole->pixels) + y * whole->pitch;
            if (std::memcmp(a, b, static_cast<size_t>(whole->w) * 4) != 0) {
                ADD_FAILURE() << "frame " << director->getTotalFrames() << " differs in row " << y;
                break;
            }
        }
        return rows;
    }

    static int median(std::vector<int> values)
    {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }

    struct FrameSize {
        int width, height;
    };
    static constexpr FrameSize kSizes[] = {{640, 960}, {768, 1024}};
};

TEST_F(PartialRedrawTest, ADraggedBlockRedrawsOnlyItsPathAndEveryFrameMatchesAWholeOne)
{
    for (FrameSize size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        launch(1, 0, 0, size.width, size.height);
        step(30);
        Block* standing = block(0);
        ASSERT_NE(standing, nullptr);
        engine::Point start = designCentre(standing);
        test_finger::Finger finger;
        finger.down(start);
        std::vector<int> rows;
        // Down two cells and back, a fifth of a cell a frame, then released and snapped.
        for (int i = 1; i <= 20; ++i) {
            finger.move(start + engine::Point(0, -cell() * static_cast<float>(i <= 10 ? i : 20 - i) / 5));
            rows.push_back(stepAndCompare());
        }
        finger.up(start);
        for (int i = 0; i < kSnapFrames + 5; ++i)
            stepAndCompare();
        // The block's height and a frame's travel, in frame pixels, and a row for rounding at either end.
        float pixelsPerPoint = engine::Director::shared()->designToFrameTransform().a;
        float path = (standing->getContentSize().height * game->getCenterNode()->getScale() + cell() / 5) * pixelsPerPoint;
        EXPECT_GT(median(rows), 0);
        EXPECT_LE(median(rows), static_cast<int>(path) + 2) << "a block's path, not the screen";
        EXPECT_EQ(stepAndCompare(), 0) << "a still board draws nothing";
    }
}

TEST_F(PartialRedrawTest, EveryFrameOfADialogsEntranceMatchesAWholeOne)
{
    for (FrameSize size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        launchInTheme(1, 0, size.width, size.height);
        step(30);
        openChallenge(2, 0, 3);
        for (int i = 0; i < 3 * kFramesPerSecond; ++i)
            stepAndCompare();
    }
}

}  // namespace
}  // namespace game_testing
