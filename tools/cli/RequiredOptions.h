#pragma once

#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// A command that takes exactly the options `names`, each "--name VALUE" and each required, read by
// engine::CommandLineOptions: their values in the order of `names`. On any fault (an unknown,
// missing, repeated or empty option, a positional argument) each fault is written to `err`
// prefixed with `command`, then `usage`, and the result is nullopt.
std::optional<std::vector<std::string>> readRequiredOptions(const std::string& command,
                                                            const std::vector<std::string>& args,
                                                            std::initializer_list<std::string_view> names,
                                                            const char* usage, std::ostream& err);

}  // namespace tools
