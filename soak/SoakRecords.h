#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// The best move counts the record files of a data directory hold: [mode][pack][puzzle], mode 0
// Relax and 1 Challenge, each pack as long as its puzzle count, 0 where a file holds none.
using Records = std::array<std::vector<std::vector<int32_t>>, 2>;

// "relax" or "challenge".
const char* modeName(unsigned mode);
// "<dataDir>/relax00.mvs" ... "<dataDir>/challenge03.mvs".
std::string recordFilePath(const std::string& dataDir, unsigned mode, unsigned pack);
// The records of packs of those puzzle counts; a missing or short file leaves zeros.
Records readRecords(const std::string& dataDir, const std::vector<size_t>& puzzleCounts);

}  // namespace soak
