#pragma once

#include <string_view>

namespace soak {

// A kilobyte figure of /proc/self/status ("VmRSS", "VmHWM", ...); -1 when it cannot be read.
long statusKilobytes(std::string_view field);

}  // namespace soak
