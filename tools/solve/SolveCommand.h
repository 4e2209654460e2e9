#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

// `solve STATE`: solves a 36-character state string and prints three lines,
// "moves N", "codes C1 C2 ..." (the solution's move codes, last move first) and
// "states N" (positions recorded). Returns 0 when solved, 1 when the position has no
// solution, 2 after writing a message to `err` for bad arguments or a malformed state.
int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
