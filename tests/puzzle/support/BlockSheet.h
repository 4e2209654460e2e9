#pragma once

#include <set>
#include <string>

namespace puzzle_testing {

// Writes a sprite sheet with the five block frames (b02000.png, b03000.png, b02010.png, b03010.png,
// b02110.png) into `directory`: a PNG of plain coloured rectangles, 50 points per cell at `scale`
// pixels per point, and the sheet's property list. Frames named in `omitted` are left out of the
// list. Returns the sheet's path, or an empty string when the picture cannot be written.
std::string writeBlockSheet(const std::string& directory, float scale, const std::set<std::string>& omitted = {});

}  // namespace puzzle_testing
