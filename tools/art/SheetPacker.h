#pragma once

#include "tools/art/Bitmap.h"

#include <string>
#include <vector>

namespace tools::art {

// Largest sheet side in pixels.
inline constexpr int kMaxSheetSide = 2048;
// Transparent pixels kept between two frames of a sheet, so that smooth sampling at a frame's
// edge never picks up its neighbour.
inline constexpr int kFramePadding = 1;

struct PackItem {
    std::string name;
    int width = 0;
    int height = 0;
};

struct Placement {
    std::string name;
    PixelRect rect;
};

struct PackResult {
    // Size of the sheet: just large enough for the placed frames (0 x 0 when none).
    int sheetWidth = 0;
    int sheetHeight = 0;
    std::vector<Placement> placed;
    // Items that fit nowhere, in the packing order.
    std::vector<std::string> unplaced;
};

// Packs rectangles into one sheet of at most maxSide x maxSide pixels with `padding` pixels
// between any two of them, by maximal free rectangles (best short side fit). Tries growing
// bins from 64 x 64 up, so a few small frames make a small sheet; when even the largest bin
// cannot hold every item, it places what fits and lists the rest. The result depends on the
// items alone, not on their order.
PackResult packSheet(std::vector<PackItem> items, int maxSide = kMaxSheetSide, int padding = kFramePadding);

}  // namespace tools::art
