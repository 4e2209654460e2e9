#pragma once

#include "tools/art/Bitmap.h"

#include <optional>
#include <string>

namespace tools::art {

// Draws an SVG file at `scale` pixels per point. The document's root must give its width and
// height in whole points (user units, 1 point per unit); the picture is then width x scale by
// height x scale pixels. nullopt with the reason in `error` when the file cannot be read or drawn
// or has no whole-point size.
std::optional<Bitmap> rasterizeSvg(const std::string& path, int scale, std::string& error);

}  // namespace tools::art
