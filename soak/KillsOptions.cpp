#include "soak/KillsOptions.h"

#include "soak/WholeNumber.h"

namespace soak {

ParsedKillsOptions parseKillsOptions(const std::vector<std::string>& args)
{
    ParsedKillsOptions parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.options.help = true;
            continue;
        }
        if (arg != "--rounds" && arg != "--seed" && arg != "--data-dir") {
            parsed.error = "unknown option " + arg;
            return parsed;
        }
        if (i + 1 == args.size()) {
            parsed.error = arg + " needs a value";
            return parsed;
        }
        const std::string& value = args[++i];
        if (arg == "--data-dir") {
            parsed.options.dataDir = value;
        } else if (arg == "--seed") {
            if (!parseWhole(value, parsed.options.seed)) {
                parsed.error = "--seed needs a whole number of 0 or more, not " + value;
                return parsed;
            }
        } else if (!parseWhole(value, parsed.options.rounds) || parsed.options.rounds < 1) {
            parsed.error = "--rounds needs a whole number of 1 or more, not " + value;
            return parsed;
        }
    }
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
