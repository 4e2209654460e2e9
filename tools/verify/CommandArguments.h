#pragma once

#include "engine/platform/CommandLineOptions.h"
#include "tools/verify/PuzzleSetRules.h"

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The arguments of a subcommand: options of the form "--name VALUE" from a known list, and
// positional arguments, read by engine::CommandLineOptions. Every fault is written to the error
// stream, prefixed with the command, and clears ok().
class CommandArguments {
public:
    CommandArguments(std::string command, const std::vector<std::string>& args,
        std::initializer_list<std::string_view> options, std::ostream& err);

    bool ok() const { return options_.ok(); }
    const std::vector<std::string>& positional() const { return options_.positional(); }

    std::optional<std::string> text(const std::string& option) const;
    // A decimal number; nullopt when the option is missing (or malformed, which is reported).
    std::optional<uint64_t> number(const std::string& option);
    std::optional<uint64_t> number(const std::string& option, uint64_t fallback);
    // The shipped set's rules, or with "--counts A,B,C,D" those of a set of these pack sizes
    // (1 to 255 puzzles each); nullopt for malformed counts.
    std::optional<PuzzleSetRules> rules();

private:
    // Writes the faults found since the first `reported` ones.
    void report(size_t reported);

    std::string command_;
    std::ostream& err_;
    engine::CommandLineOptions options_;
};

}  // namespace tools
