#include "tools/verify/CommandArguments.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <utility>

namespace tools {

namespace {

constexpr int kMostPuzzlesInATrialPack = 255;

std::optional<uint64_t> parseNumber(std::string_view text)
{
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

CommandArguments::CommandArguments(std::string command, const std::vector<std::string>& args,
    std::initializer_list<std::string_view> options, std::ostream& err)
    : command_(std::move(command))
    , err_(err)
{
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (arg.size() < 2 || arg[0] != '-') {
            positional_.push_back(arg);
            continue;
        }
        if (std::find(options.begin(), options.end(), arg) == options.end()) {
            fail("unknown option '" + arg + "'");
        } else if (index + 1 == args.size()) {
            fail("option '" + arg + "' needs a value");
        } else if (!values_.emplace(arg, args[index + 1]).second) {
            fail("option '" + arg + "' is given twice");
        }
        ++index;
    }
}

void CommandArguments::fail(const std::string& message)
{
    err_ << "tarnix-puzzles " << command_ << ": " << message << "\n";
    ok_ = false;
}

std::optional<std::string> CommandArguments::text(const std::string& option) const
{
    auto found = values_.find(option);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

std::optional<uint64_t> CommandArguments::number(const std::string& option)
{
    std::optional<std::string> value = text(option);
    if (!value)
        return std::nullopt;
    std::optional<uint64_t> parsed = parseNumber(*value);
    if (!parsed)
        fail("option '" + option + "' takes a decimal number, not '" + *value + "'");
    return parsed;
}

std::optional<uint64_t> CommandArguments::number(const std::string& option, uint64_t fallback)
{
    return text(option) ? number(option) : fallback;
}

std::optional<PuzzleSetRules> CommandArguments::rules()
{
    std::optional<std::string> value = text("--counts");
    if (!value)
        return PuzzleSetRules::shipped();
    std::array<int, kPackCount> counts {};
    std::string_view rest = *value;
    for (size_t pack = 0; pack < counts.size(); ++pack) {
        size_t comma = pack + 1 < counts.size() ? rest.find(',') : rest.size();
        std::optional<uint64_t> count
            = comma == std::string_view::npos ? std::nullopt : parseNumber(rest.substr(0, comma));
        if (!count || *count == 0 || *count > kMostPuzzlesInATrialPack) {
            fail("--counts takes four pack sizes from 1 to " + std::to_string(kMostPuzzlesInATrialPack)
                + " like 20,10,5,3, not '" + *value + "'");
            return std::nullopt;
        }
        counts[pack] = static_cast<int>(*count);
        rest.remove_prefix(std::min(rest.size(), comma + 1));
    }
    return PuzzleSetRules::withCounts(counts);
}

}  // namespace tools
