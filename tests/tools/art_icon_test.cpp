/*
 * Checks the command that draws one SVG source as a set of PNG icons, one for each size in
 * kIconSizes. The tests write small sources into a temporary directory, run either writeIcons() or
 * the command around it, and then read the results back from disk. They also fix the rule that a
 * source is judged against the full set of sizes before anything is written.
 */
#include "support/TempDirectory.h"
#include "tools/art/Bitmap.h"
#include "tools/art/IconCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using tools::art::Bitmap;
using tools::art::kIconSizes;
using tools::art::writeIcons;

namespace {

// A 16-point square whose right half is red and left half transparent, in a 256-unit view box.
const char* kHalfRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 256 256">
  <rect x="128" y="0" width="128" height="256" fill="#ff0000"/>
</svg>)";

// Each size has its own directory, so size 48 ends up as out/48x48/apps/<name>.png.
std::string iconPath(const TempDirectory& dir, int size, const std::string& name)
{
    return dir.file("out/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + name + ".png");
}

}  // namespace

TEST(IconCommandTest, DrawsTheWholePictureAtEverySizeNamedAfterTheSource)
{
    TempDirectory dir;
    std::string svg = dir.write("org.example.Game.svg", kHalfRed);
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(writeIcons(svg, dir.file("out"), out, error)) << error;
    for (int size : kIconSizes) {
        // Only the final ".svg" is removed from the name; the dots inside "org.example.Game" stay.
        std::optional<Bitmap> icon = Bitmap::readPng(iconPath(dir, size, "org.example.Game"), error);
        ASSERT_TRUE(icon) << error;
        EXPECT_EQ(icon->width(), size);
        EXPECT_EQ(icon->height(), size);
        // The view box fills the icon: the red half starts at the middle and reaches the right edge.
        EXPECT_EQ(icon->opaqueBounds(), (tools::art::PixelRect{size / 2, 0, size / 2, size})) << size << " px";
        // Pixels are read with alpha in the top byte, so this is fully opaque red. The last pixel
        // of the picture shows that the drawing reaches the corner.
        EXPECT_EQ(icon->pixel(size - 1, size - 1), 0xFFFF0000u) << size << " px";
        EXPECT_NE(out.str().find(iconPath(dir, size, "org.example.Game")), std::string::npos) << out.str();
    }
}

TEST(IconCommandTest, SourcesThatCannotBeDrawnAtEverySizeWriteNothing)
{
    TempDirectory dir;
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing file", dir.file("none.svg")},
        {"not square", dir.write("wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16"/>)")},
        // 24 points divide 48 but not 64: no size may be resampled, and none is written before that is known.
        {"size not a divisor", dir.write("odd.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24"/>)")},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::string error;
        EXPECT_FALSE(writeIcons(c.path, dir.file("out"), out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // Even the output directory must not exist after a refusal, so creating it early would
        // fail here. The cases share the path, and a leftover from one would show up in the next.
        EXPECT_FALSE(std::filesystem::exists(dir.file("out"))) << c.what;
    }
}

TEST(IconCommandTest, CommandStatusTellsBadArgumentsFromFailures)
{
    TempDirectory dir;
    std::string svg = dir.write("game.svg", kHalfRed);
    // Status 0 means the icons were written, 1 that the arguments were fine but the work failed,
    // and 2 that the arguments themselves were wrong: an option left out, or a trailing "--size".
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--svg", svg, "--out", dir.file("out")}, 0},
        {{"--svg", dir.file("none.svg"), "--out", dir.file("out")}, 1},
        {{"--svg", svg}, 2},
        {{"--out", dir.file("out")}, 2},
        {{"--svg", svg, "--out", dir.file("out"), "--size"}, 2},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(tools::art::runIconCommand(c.args, out, err), c.status) << testing::PrintToString(c.args);
        // Something is written to the error stream exactly when the status is not 0.
        EXPECT_EQ(err.str().empty(), c.status == 0) << err.str();
    }
}
