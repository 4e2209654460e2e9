#pragma once

#include "tools/art/Bitmap.h"
#include "tools/art/Manifest.h"
#include "tools/art/SheetPacker.h"

#include <optional>
#include <string>
#include <vector>

namespace tools::art {

// A frame ready for packing: its pixels (trimmed or whole) and where they sit in the untrimmed
// picture.
struct PreparedFrame {
    std::string name;
    Bitmap pixels;
    PixelRect inPicture;
    int pictureWidth = 0;
    int pictureHeight = 0;

    bool trimmed() const { return inPicture != PixelRect{0, 0, pictureWidth, pictureHeight}; }
};

// Draws a frame's source at `scale` and, with `trim`, cuts its fully transparent margins.
// nullopt with the reason in `error` when the source cannot be drawn or is fully transparent.
std::optional<PreparedFrame> prepareFrame(const FrameSource& frame, int scale, bool trim, std::string& error);

// Writes folder/name.png and folder/name.plist: the packed frames composed into one picture and
// the sheet file the engine's frame cache reads (texture name, then each frame's rectangle and,
// for a trimmed frame, its centre offset and untrimmed size). A sheet without frames is a
// one-pixel transparent picture with an empty frame list. False with the reason in `error`.
bool writeSheet(const std::string& folder, const std::string& name, const PackResult& packing,
                const std::vector<PreparedFrame>& frames, std::string& error);

}  // namespace tools::art
