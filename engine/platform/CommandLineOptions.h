#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A program's arguments read against the options it knows: switches ("--name") and options that
// take the next argument as their value ("--name VALUE"), each given at most once, and positional
// arguments (every argument that does not start with '-', and "-" itself). Faults are kept as
// lines in the order they were found: an unknown option, an option without its value, an option
// given twice, a value that is not the number asked for, and whatever the program adds with fail().
class CommandLineOptions {
public:
    CommandLineOptions(const std::vector<std::string>& args, std::initializer_list<std::string_view> switches,
                       std::initializer_list<std::string_view> valued);

    bool ok() const { return faults_.empty(); }
    const std::vector<std::string>& faults() const { return faults_; }
    // The first fault; empty when there is none.
    std::string error() const { return faults_.empty() ? std::string() : faults_.front(); }
    void fail(std::string message) { faults_.push_back(std::move(message)); }

    // Whether the switch or the option was given.
    bool has(std::string_view option) const;
    // The option's value; nullopt when it was not given.
    std::optional<std::string> text(std::string_view option) const;
    // The option's value as a whole decimal number; nullopt when it was not given, or when the value
    // is not such a number (a fault).
    std::optional<uint64_t> number(std::string_view option);
    // As number(option), with `fallback` when the option was not given.
    std::optional<uint64_t> number(std::string_view option, uint64_t fallback);

    const std::vector<std::string>& positional() const { return positional_; }

    // The text as a whole decimal number, all of it; nullopt when it is not one.
    static std::optional<uint64_t> wholeNumber(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> given_;
    std::vector<std::string> positional_;
    std::vector<std::string> faults_;
};

}  // namespace engine
