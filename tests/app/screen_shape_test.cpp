/*
 * Feeds frame sizes in pixels to ScreenShape::forFrame and checks the design area, orientation,
 * letterboxing and resolution policy it returns. Each check names the frame, so a failing row of
 * the table can be found.
 */
#include "app/ScreenShape.h"

#include <gtest/gtest.h>

// A square frame counts as portrait. Portrait rows keep a width of 320; landscape rows keep a
// height of 480 unless that would make the width less than 640, so 1100x1000 gives 640 by about
// 581.8.
TEST(ScreenShapeTest, TheFramesShapeChoosesTheDesignAreaAndExtremeShapesLetterbox)
{
    struct Case {
        float width, height;
        float designWidth, designHeight;
        bool landscape, letterboxed;
    } cases[] = {
        {320, 480, 320, 480, false, false},
        {640, 960, 320, 480, false, false},
        {768, 1024, 320, 1024.0f * 320 / 768, false, false},
        {1080, 2340, 320, 2340.0f * 320 / 1080, false, false},
        {500, 500, 320, 320, false, false},
        {1280, 800, 768, 480, true, false},
        {1920, 1080, 1920.0f * 480 / 1080, 480, true, false},
        {2048, 1536, 640, 480, true, false},
        {1100, 1000, 640, 1000.0f * 640 / 1100, true, false},
        // Beyond 2.3:1 either way: the nearest supported shape, letterboxed.
        {1000, 3000, 320, 320 * 2.3f, false, true},
        {3000, 1000, 480 * 2.3f, 480, true, true},
    };
    for (const Case& c : cases) {
        ScreenShape shape = ScreenShape::forFrame({c.width, c.height});
        std::string frame = std::to_string(int(c.width)) + "x" + std::to_string(int(c.height));
        EXPECT_NEAR(shape.design.width, c.designWidth, 0.01) << frame;
        EXPECT_NEAR(shape.design.height, c.designHeight, 0.01) << frame;
        EXPECT_EQ(shape.landscape, c.landscape) << frame;
        EXPECT_EQ(shape.letterboxed, c.letterboxed) << frame;
        EXPECT_EQ(shape.policy, c.letterboxed ? engine::ResolutionPolicy::ShowAll : engine::ResolutionPolicy::NoBorder)
            << frame;
        // For 1000x3000 the area is 320x736, so the scale may be at most 1000 / 320 = 3.125.
        EXPECT_LE(shape.design.width * shape.pixelsPerPoint, c.width + 0.01f) << frame << ": the area fits the frame";
        EXPECT_LE(shape.design.height * shape.pixelsPerPoint, c.height + 0.01f) << frame;
    }
}

TEST(ScreenShapeTest, AnEmptyFrameGetsThePortraitDesignArea)
{
    ScreenShape shape = ScreenShape::forFrame({0, 0});
    EXPECT_EQ(shape.design, engine::Size(320, 480));
    EXPECT_FALSE(shape.landscape);
}
