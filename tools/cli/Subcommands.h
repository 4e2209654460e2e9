#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace tools {

// One command of a multi-command program: its name, its usage line and what runs it.
struct Subcommand {
    const char* name;
    const char* synopsis;
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Runs the command argv[1] names with the arguments after it and returns its status: 0 with the usage
// on standard output for --help or -h, 2 with the usage on standard error for no or an unknown command.
int runSubcommand(const char* program, std::span<const Subcommand> subcommands, int argc, char** argv);

}  // namespace tools
