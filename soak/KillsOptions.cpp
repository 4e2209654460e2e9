/*
 * Reads the arguments of the kill runs into a ParsedKillsOptions and holds their usage text; a bad
 * argument does not stop the parsing but comes back as text in the error field, beside the
 * options.
 */
#include "soak/KillsOptions.h"

#include "engine/platform/CommandLineOptions.h"

#include <limits>

namespace soak {

ParsedKillsOptions parseKillsOptions(const std::vector<std::string>& args)
{
    ParsedKillsOptions parsed;
    engine::CommandLineOptions options(args, {"--help", "-h"}, {"--rounds", "--seed", "--data-dir"});
    parsed.options.help = options.has("--help") || options.has("-h");
    parsed.options.dataDir = options.text("--data-dir").value_or("");
    parsed.options.seed = options.number("--seed", parsed.options.seed).value_or(parsed.options.seed);
    std::optional<uint64_t> rounds = options.number("--rounds", parsed.options.rounds);
    // The range is tested on the 64-bit number, before the cast to int: 4294967297 would otherwise
    // shrink to 1 and pass. Zero is refused too, and on a refusal the default of 20 rounds stays
    // in place.
    if (rounds && (*rounds < 1 || *rounds > static_cast<uint64_t>(std::numeric_limits<int>::max())))
        options.fail("--rounds needs a whole number of 1 or more, not " + std::to_string(*rounds));
    else if (rounds)
        parsed.options.rounds = static_cast<int>(*rounds);
    if (!options.positional().empty())
        options.fail("unexpected argument '" + options.positional().front() + "'");
    // Read last, so that the failures reported above are included.
    parsed.error = options.error();
    return parsed;
}

const char* killsUsage()
{
    return "usage: tarnix-soak-kills [--rounds N] [--seed S] [--data-dir DIR]\n"
           "N times (default 20): runs tarnix-soak on DIR, kills it with SIGKILL at a random moment\n"
           "(picked from seed S), checks the databases, record files and version file it left, then\n"
           "restarts the game there, plays the next puzzle and checks that nothing kept was lost. Every\n"
           "round goes on with the same directory (default: a fresh temporary one, kept on a failure).\n";
}

}  // namespace soak
