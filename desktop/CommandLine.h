#pragma once

#include "puzzle/CustomPosition.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    int width = 640;
    int height = 960;
    bool sizeGiven = false;  // --size: the frame is this size whatever the window's
    std::string dataDir;    // empty: $XDG_DATA_HOME/tarnix or ~/.local/share/tarnix
    std::string assetsDir;  // empty: found beside the binary
    bool headless = false;
    std::string scriptPath;
    std::string shotsDir;
    bool help = false;
    std::optional<CustomPosition> play;  // --play: a checked, playable position to open the game on
};

struct ParsedOptions {
    Options options;
    std::string error;  // set when the command line is not valid
};

ParsedOptions parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace desktop
