#pragma once

#include "tools/art/Manifest.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tools::art {

// Makes everything a manifest names under outDir: sheets/hd and sheets/sd with each sheet's
// PNG and sheet file, and the image files. Frames go to sheets by the largest density: a sheet
// that cannot hold its frames within 2048 x 2048 pixels passes the rest to its overflow sheet,
// or fails naming them. Prints one line per file written to `out`. False with the reason in
// `error`; files written before the failure stay.
bool buildArt(const Manifest& manifest, const std::string& outDir, std::ostream& out, std::string& error);

// `build --manifest FILE --out DIR`. Returns 0 when everything was written, 1 when the build
// failed, 2 for bad arguments; messages go to `err`.
int runBuildCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools::art
