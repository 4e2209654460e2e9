#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

// `generate --seed S --out DIR [--jobs N] [--counts A,B,C,D]`: searches a puzzle set for the seed
// and writes it, with the initial users database, into DIR (created if missing). The same seed
// gives the same files whatever the number of jobs (default: one per processor). --counts makes a
// set of other pack sizes for trials, without the expert pack's goals. A progress bar goes to
// standard error when it is a terminal; otherwise nothing is printed unless something fails.
// Returns 0 on success, 1 when no set could be made or written, 2 for bad arguments.
int runGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
