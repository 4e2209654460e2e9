/*
 * Reads the soak's arguments into a ParsedSoakOptions and holds its usage text; the caller has to
 * look at the error field before using the options, as they are filled in either way.
 */
#include "soak/SoakOptions.h"

#include "engine/platform/CommandLineOptions.h"

#include <limits>

namespace soak {

ParsedSoakOptions parseSoakOptions(const std::vector<std::string>& args)
{
    ParsedSoakOptions parsed;
    engine::CommandLineOptions options(args, {"--help", "-h", "--resume"}, {"--count", "--data-dir"});
    parsed.options.help = options.has("--help") || options.has("-h");
    parsed.options.resume = options.has("--resume");
    parsed.options.dataDir = options.text("--data-dir").value_or("");
    // The default count is handed over as the fallback, so leaving the option out is not an error.
    std::optional<uint64_t> count = options.number("--count", parsed.options.count);
    // Compared while still 64 bits wide: 2147483648 is one more than an int holds and is refused
    // here, before the cast could change it.
    if (count && (*count < 1 || *count > static_cast<uint64_t>(std::numeric_limits<int>::max())))
        options.fail("--count needs a whole number of 1 or more, not " + std::to_string(*count));
    else if (count)
        parsed.options.count = static_cast<int>(*count);
    // Of several stray arguments, the message names the first.
    if (!options.positional().empty())
        options.fail("unexpected argument '" + options.positional().front() + "'");
    parsed.error = options.error();
    return parsed;
}

const char* soakUsage()
{
    return "usage: tarnix-soak [--count N] [--data-dir DIR] [--resume]\n"
           "Plays N puzzles (default: all) headless in Challenge mode, from the first without a Challenge\n"
           "record, and every tenth of them in Relax mode, each through finger drags along the solver's\n"
           "solution, then checks the records, ranks, statistics and memory. DIR must be empty or missing\n"
           "(default: a temporary directory) unless --resume is given: then it may hold a game, which is\n"
           "played on, and each puzzle solved is told on a line of its own.\n";
}

}  // namespace soak
