/*
 * Tells which frames ought to stay clear of their canvas edges, and which edges a frame's visible
 * pixels reach. The three tests are independent, by name prefix, by pixels and by a fixed list of
 * exceptions, and a caller combines them.
 */
#include "tools/art/EdgeCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tools::art {

namespace {

constexpr std::array<std::string_view, 4> kObjectPrefixes = {"icon_", "help", "titlepombi", "dialog_result_pb"};

// Known to touch an edge today, to be redrawn: the theme emblems, the first two help pictures of
// every theme and the title mascots.
constexpr std::array<std::string_view, 12> kExempt = {
    "shared-0/icon_theme_00.png", "shared-0/icon_theme_01.png", "shared-0/icon_theme_02.png",
    "theme01-0/help01.png",       "theme01-0/help02.png",       "theme01-1/titlepombi.png",
    "theme02-0/help01.png",       "theme02-0/help02.png",       "theme02-1/titlepombi.png",
    "theme03-0/help01.png",       "theme03-0/help02.png",       "theme03-1/titlepombi.png",
};

}  // namespace

bool isObjectPicture(const std::string& frameName)
{
    // Searching backwards from position 0 can match only at the start, so "help" accepts
    // "help01.png" but not "myhelp.png".
    return std::any_of(kObjectPrefixes.begin(), kObjectPrefixes.end(),
                       [&](std::string_view prefix) { return frameName.rfind(prefix, 0) == 0; });
}

std::string touchedEdges(const PreparedFrame& frame)
{
    PixelRect ink = frame.pixels.opaqueBounds();
    // Moves the bounds from the kept pixels into the untrimmed canvas. Ink 80 wide at 0, kept at x
    // 10 of a canvas 100 wide, spans 10 to 90 and touches neither side.
    ink.x += frame.inPicture.x;
    ink.y += frame.inPicture.y;
    std::string edges;
    if (ink.width <= 0 || ink.height <= 0)
        return edges;
    auto add = [&](bool touches, const char* edge) {
        if (touches)
            edges += (edges.empty() ? "" : ", ") + std::string(edge);
    };
    add(ink.x <= 0, "left");
    add(ink.y <= 0, "top");
    add(ink.x + ink.width >= frame.pictureWidth, "right");
    add(ink.y + ink.height >= frame.pictureHeight, "bottom");
    return edges;
}

bool isEdgeCheckExempt(const std::string& sheet, const std::string& frameName)
{
    std::string key = sheet + "/" + frameName;
    return std::find(kExempt.begin(), kExempt.end(), key) != kExempt.end();
}

}  // namespace tools::art
