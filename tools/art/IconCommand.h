#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools::art {

// The pixel sizes the application icon is drawn at, one folder of the icon theme each; the browser
// build's manifest names the 192 and 512 px ones.
inline constexpr int kIconSizes[] = {48, 64, 128, 192, 256, 512};

// Draws a square SVG at every icon size into outDir/NxN/apps/NAME.png, NAME being the SVG's file
// name without its extension (the application's id). Every size must be a whole multiple of the
// SVG's width in points, so each picture is drawn at its own whole scale rather than resampled.
// Prints one line per file written to `out`. False with the reason in `error`; files written
// before the failure stay.
bool writeIcons(const std::string& svgPath, const std::string& outDir, std::ostream& out, std::string& error);

// `icon --svg FILE --out DIR`. Returns 0 when every size was written, 1 when the SVG cannot be
// drawn at them or a file written, 2 for bad arguments; messages go to `err`.
int runIconCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools::art
