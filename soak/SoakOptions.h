#pragma once

#include <string>
#include <vector>

namespace soak {

struct SoakOptions {
    // How many puzzles of the whole set, from the first, are played in Challenge mode.
    int count = 1000;
    // Empty: a fresh temporary directory, removed when the soak passes.
    std::string dataDir;
    // The data directory may already hold a game, which is played on; each puzzle solved is told
    // on a line of its own.
    bool resume = false;
    bool help = false;
};

struct ParsedSoakOptions {
    SoakOptions options;
    std::string error;  // set when the command line is not valid
};

// --count N (1 or more), --data-dir DIR, --resume, --help.
ParsedSoakOptions parseSoakOptions(const std::vector<std::string>& args);
const char* soakUsage();

}  // namespace soak
