#include "soak/SoakOptions.h"

#include "soak/WholeNumber.h"

namespace soak {

ParsedSoakOptions parseSoakOptions(const std::vector<std::string>& args)
{
    ParsedSoakOptions parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.options.help = true;
            continue;
        }
        if (arg == "--resume") {
            parsed.options.resume = true;
            continue;
        }
        if (arg != "--count" && arg != "--data-dir") {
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
            continue;
        }
        int count = 0;
        if (!parseWhole(value, count) || count < 1) {
            parsed.error = "--count needs a whole number of 1 or more, not " + value;
            return parsed;
        }
        parsed.options.count = count;
    }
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
