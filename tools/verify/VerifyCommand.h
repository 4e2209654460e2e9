#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

// `verify [--counts A,B,C,D] DIR`: checks the puzzle set in DIR (PuzzleSetVerifier), re-solving
// every puzzle, and prints the report. --counts checks a set of other pack sizes, without the
// expert pack's goals. Returns 0 when every rule holds, 1 when some fails, 2 for bad arguments.
int runVerifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
