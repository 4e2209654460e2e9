#pragma once

#include "tools/art/Bitmap.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tools::art {

// Draws every frame of a sheet file at its pixel size, in name order, each on a checkerboard in
// the box of its untrimmed size with its name and size under it, below a title line naming the
// sheet. nullopt with the reason in `error` when the sheet or its picture cannot be read.
std::optional<Bitmap> renderContactSheet(const std::string& sheetPath, std::string& error);

// `contact SHEET.plist OUT.png`. Returns 0 when written, 1 when the sheet cannot be read or the
// picture written, 2 for bad arguments; messages go to `err`.
int runContactCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools::art
