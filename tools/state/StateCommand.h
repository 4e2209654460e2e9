#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

// `state [--db FILE] PACK PUZZLE`: prints the 36-character state string of one puzzle of a puzzle
// database (pack and puzzle numbered from 0, as the database numbers them), the form `solve` and the
// game's --play take, so a position can be shared. The database defaults to the shipped one among
// the resources beside the program. Returns 0, or 2 after writing a message to `err` for bad
// arguments, a database that cannot be read, or a puzzle it does not hold.
int runStateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
