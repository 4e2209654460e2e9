/*
 * Runs the generation of a puzzle set from arguments to files. The order is to check the
 * arguments, create the directory, search, and then write the puzzle files and the users database,
 * with the first failure ending the command.
 */
#include "tools/generate/GenerateCommand.h"

#include "tools/generate/ProgressBar.h"
#include "tools/generate/PuzzleFilesWriter.h"
#include "tools/generate/PuzzleSetSearch.h"
#include "tools/generate/SubPackPlan.h"
#include "tools/verify/CommandArguments.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <thread>

namespace tools {

namespace {

constexpr const char* kUsage = "usage: tarnix-puzzles generate --seed S --out DIR [--jobs N] [--counts A,B,C,D]\n";

}  // namespace

int runGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CommandArguments arguments("generate", args, {"--seed", "--out", "--jobs", "--counts"}, err);
    std::optional<uint64_t> seed = arguments.number("--seed");
    std::optional<std::string> directory = arguments.text("--out");
    // hardware_concurrency may return 0 when the number is unknown; the default is then one job.
    std::optional<uint64_t> jobs = arguments.number("--jobs", std::max(1u, std::thread::hardware_concurrency()));
    std::optional<PuzzleSetRules> rules = arguments.rules();
    // The tests for missing values come before *jobs is read, so an empty optional is never
    // dereferenced.
    if (!arguments.ok() || !arguments.positional().empty() || !seed || !directory || !jobs || !rules || *jobs == 0) {
        if (arguments.ok())
            err << "tarnix-puzzles generate: --seed and --out are required, --jobs is at least 1\n";
        err << kUsage;
        return 2;
    }
    // Made before the search, so that an unusable path fails at once and not after the work is
    // done.
    std::error_code failure;
    std::filesystem::create_directories(*directory, failure);
    if (failure) {
        err << "tarnix-puzzles generate: cannot create " << *directory << ": " << failure.message() << "\n";
        return 1;
    }

    ProgressBar bar(stderr);
    PuzzleSetSearch search;
    search.seed = *seed;
    search.rules = *rules;
    // Limited while still 64 bits wide, so a huge number cannot overflow the int: 5000000000
    // becomes 1024.
    search.jobs = static_cast<int>(std::min<uint64_t>(*jobs, 1024));
    // Holds a reference to bar, which must outlive the calls made during the search.
    search.progress = [&bar](double fraction, const std::string& status) { bar.update(fraction, status); };
    Selection selection;
    std::string error;
    bool made = searchPuzzleSet(search, selection, error);
    // Finished before an error is printed, as both go to standard error.
    bar.finish();
    // Each step runs only if the one before succeeded, so error holds the reason of the step that
    // failed.
    if (!made || !writePuzzleFiles(selection.packs, planSubPacks(rules->counts), *directory, error)
        || !writeUsersDatabase(*directory + "/users.db", error)) {
        err << "tarnix-puzzles generate: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tools
