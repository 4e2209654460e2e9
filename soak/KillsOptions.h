#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

struct KillsOptions {
    int rounds = 20;
    // Picks the moments of the kills; the same seed kills at the same delays.
    uint64_t seed = 1;
    // Empty: a fresh temporary directory, removed when every round holds.
    std::string dataDir;
    bool help = false;
};

struct ParsedKillsOptions {
    KillsOptions options;
    std::string error;  // set when the command line is not valid
};

// --rounds N (1 or more), --seed S, --data-dir DIR, --help.
ParsedKillsOptions parseKillsOptions(const std::vector<std::string>& args);
const char* killsUsage();

}  // namespace soak
