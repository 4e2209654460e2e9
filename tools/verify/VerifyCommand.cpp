/*
 * Turns the command line into one verifyPuzzleSet call and its report into an exit code. Arguments
 * and directory are checked before any verification starts; problems there go to err with code 2,
 * while the report goes to out.
 */
#include "tools/verify/VerifyCommand.h"

#include "tools/verify/CommandArguments.h"
#include "tools/verify/PuzzleSetVerifier.h"

#include <filesystem>
#include <ostream>

namespace tools {

int runVerifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CommandArguments arguments("verify", args, {"--counts"}, err);
    std::optional<PuzzleSetRules> rules = arguments.rules();
    if (!arguments.ok() || !rules || arguments.positional().size() != 1) {
        // The options and rules were good here, so only the number of directories can be wrong.
        if (arguments.ok() && rules)
            err << "tarnix-puzzles verify: expected one DIR\n";
        err << "usage: tarnix-puzzles verify [--counts A,B,C,D] DIR\n";
        return 2;
    }
    const std::string& directory = arguments.positional()[0];
    std::error_code failure;
    // With an error_code, a failed lookup returns false instead of throwing.
    if (!std::filesystem::is_directory(directory, failure)) {
        err << "tarnix-puzzles verify: " << directory << " is not a directory\n";
        return 2;
    }
    VerifyReport report = verifyPuzzleSet(directory, *rules);
    out << report.text();
    return report.passed() ? 0 : 1;
}

}  // namespace tools
