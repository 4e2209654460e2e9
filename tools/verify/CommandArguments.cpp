/*
 * Puts a command's name in front of the faults found by the option parser and prints them. The
 * parser keeps its faults in a growing list, so a method that may add to it passes report() the
 * position where the new ones begin. The constructor prints the parsing faults; number() and
 * rules() print those found when a value is read.
 */
#include "tools/verify/CommandArguments.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace tools {

namespace {

constexpr int kMostPuzzlesInATrialPack = 255;

}  // namespace

CommandArguments::CommandArguments(std::string command, const std::vector<std::string>& args,
    std::initializer_list<std::string_view> options, std::ostream& err)
    : command_(std::move(command))
    , err_(err)
    , options_(args, {}, options)
{
    report(0);
}

void CommandArguments::report(size_t reported)
{
    const std::vector<std::string>& faults = options_.faults();
    for (size_t index = reported; index < faults.size(); ++index)
        err_ << "tarnix-puzzles " << command_ << ": " << faults[index] << "\n";
}

std::optional<std::string> CommandArguments::text(const std::string& option) const
{
    return options_.text(option);
}

std::optional<uint64_t> CommandArguments::number(const std::string& option)
{
    // Taken before the read, so that faults already printed are not repeated.
    size_t reported = options_.faults().size();
    std::optional<uint64_t> value = options_.number(option);
    report(reported);
    return value;
}

std::optional<uint64_t> CommandArguments::number(const std::string& option, uint64_t fallback)
{
    // The fallback stands in for a missing option only; a malformed number is still reported and
    // gives nullopt.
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
        // The last size takes all the remaining text, so extra fields are not silently dropped.
        // With "20,10,5" the third search finds no comma, and the value is refused.
        size_t comma = pack + 1 < counts.size() ? rest.find(',') : rest.size();
        std::optional<uint64_t> count
            = comma == std::string_view::npos ? std::nullopt : engine::CommandLineOptions::wholeNumber(rest.substr(0, comma));
        if (!count || *count == 0 || *count > kMostPuzzlesInATrialPack) {
            options_.fail("--counts takes four pack sizes from 1 to " + std::to_string(kMostPuzzlesInATrialPack)
                + " like 20,10,5,3, not '" + *value + "'");
            report(options_.faults().size() - 1);
            return std::nullopt;
        }
        counts[pack] = static_cast<int>(*count);
        // After the last size comma + 1 lies past the end, and remove_prefix must not be given
        // more than the view holds.
        rest.remove_prefix(std::min(rest.size(), comma + 1));
    }
    return PuzzleSetRules::withCounts(counts);
}

}  // namespace tools
