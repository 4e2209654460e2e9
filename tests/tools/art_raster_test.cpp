/*
 * Checks the rasteriser that turns an SVG file into a bitmap at a whole-number scale. Small
 * sources are written to a temporary directory, and the tests look at single pixels and the opaque
 * bounds, or expect a refusal that comes with an error text.
 */
#include "support/TempDirectory.h"
#include "tools/art/SvgRasterizer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using tools::art::Bitmap;
using tools::art::rasterizeSvg;

namespace {

// A 30 x 20 point picture: a red square of 10 points whose top-left corner is at (5, 5), the
// rest transparent.
const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20" viewBox="0 0 30 20">
  <rect x="5" y="5" width="10" height="10" fill="#ff0000"/>
</svg>)";

}  // namespace

TEST(SvgRasterizerTest, APointIsOnePixelAt1xAndTwoAt2x)
{
    TempDirectory dir;
    std::string path = dir.write("square.svg", kSquare);
    for (int scale : {1, 2}) {
        std::string error;
        std::optional<Bitmap> picture = rasterizeSvg(path, scale, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width(), 30 * scale);
        EXPECT_EQ(picture->height(), 20 * scale);
        EXPECT_EQ(picture->pixel(10 * scale, 10 * scale), 0xFFFF0000u) << "inside the square at " << scale << "x";
        // These pixels lie directly outside the square: at scale 2 it covers columns 10 to 29, and
        // columns 9 and 30 must be fully transparent. A blurred or shifted edge would show up
        // here.
        EXPECT_EQ(picture->alpha(5 * scale - 1, 10 * scale), 0) << "left of the square at " << scale << "x";
        EXPECT_EQ(picture->alpha(15 * scale, 10 * scale), 0) << "right of the square at " << scale << "x";
        EXPECT_EQ(picture->opaqueBounds(), (tools::art::PixelRect{5 * scale, 5 * scale, 10 * scale, 10 * scale}));
    }
}

TEST(SvgRasterizerTest, SourcesWithoutAWholePointSizeAreRefused)
{
    TempDirectory dir;
    // A width of 10.5 points at scale 2 would be 21 whole pixels, yet it is refused: the rule
    // applies to the size in points. The zero scale is paired with a valid picture, so only the
    // scale can be the reason.
    struct Case {
        const char* what;
        std::string path;
        int scale;
    } cases[] = {
        {"missing file", dir.file("none.svg"), 1},
        {"not SVG", dir.write("text.svg", "a picture, they said"), 1},
        {"no size", dir.write("nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)"), 1},
        {"size in parts of a point",
         dir.write("half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.5" height="4"><rect width="4" height="4"/></svg>)"), 2},
        {"zero scale", dir.write("ok.svg", kSquare), 0},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying the check.
        std::string error;
        EXPECT_FALSE(rasterizeSvg(c.path, c.scale, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}
