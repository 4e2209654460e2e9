/*
 * Sorts arguments in one pass into given options, positional arguments and faults, then answers
 * queries from those. Parsing goes on after a fault, so one run can report several. Numbers are
 * checked only when asked for, so ok() covers them only after the number() calls.
 */
#include "engine/platform/CommandLineOptions.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

bool listed(std::initializer_list<std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CommandLineOptions::CommandLineOptions(const std::vector<std::string>& args,
                                       std::initializer_list<std::string_view> switches,
                                       std::initializer_list<std::string_view> valued)
{
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (arg.size() < 2 || arg[0] != '-') {
            positional_.push_back(arg);
            continue;
        }
        bool takesValue = listed(valued, arg);
        // Only the unknown option itself is dropped; a value meant for it is read next as an
        // argument of its own.
        if (!takesValue && !listed(switches, arg)) {
            fail("unknown option '" + arg + "'");
            continue;
        }
        if (takesValue && index + 1 == args.size()) {
            fail("option '" + arg + "' needs a value");
            continue;
        }
        // The next argument is taken as it stands, even if it starts with '-'. On a repeat,
        // emplace keeps the first value, but the second value is still consumed.
        std::string value = takesValue ? args[++index] : std::string();
        if (!given_.emplace(arg, std::move(value)).second)
            fail("option '" + arg + "' is given twice");
    }
}

bool CommandLineOptions::has(std::string_view option) const
{
    return given_.find(option) != given_.end();
}

std::optional<std::string> CommandLineOptions::text(std::string_view option) const
{
    auto found = given_.find(option);
    if (found == given_.end())
        return std::nullopt;
    return found->second;
}

std::optional<uint64_t> CommandLineOptions::number(std::string_view option)
{
    std::optional<std::string> value = text(option);
    if (!value)
        return std::nullopt;
    std::optional<uint64_t> parsed = wholeNumber(*value);
    if (!parsed)
        fail("option '" + std::string(option) + "' takes a decimal number, not '" + *value + "'");
    return parsed;
}

// The fallback covers only an absent option; a malformed value still gives nullopt and a fault.
std::optional<uint64_t> CommandLineOptions::number(std::string_view option, uint64_t fallback)
{
    return has(option) ? number(option) : fallback;
}

std::optional<uint64_t> CommandLineOptions::wholeNumber(std::string_view text)
{
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12x" fails, as do "-1", "+1" and a number beyond 64
    // bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace engine
