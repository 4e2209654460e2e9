#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

// `bench [--repeat N] FILE`: solves every state of FILE (one a line, blank lines skipped) N times
// (default 21) on the calling thread and prints "STATE moves M states S median_us T" for each, M
// being -1 when the state has no solution, then "total_ms X", the sum of the medians. A malformed
// line prints "STATE error WHY" and the others are still solved. Returns 0, or 2 after any
// malformed line, bad arguments or an unreadable file.
int runBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
