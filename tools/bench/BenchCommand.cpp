/*
 * Times the solver on a file of board states. Each line is checked, then solved repeatedly on one
 * SolverSearch that serves the whole file, and the median time is printed and added to the total.
 * Malformed lines are reported among the results and add nothing to the total.
 */
#include "tools/bench/BenchCommand.h"

#include "puzzle/solver/SolverSearch.h"
#include "puzzle/solver/StateValidation.h"
#include "tools/verify/CommandArguments.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>

namespace tools {

namespace {

constexpr uint64_t kDefaultRepeat = 21;

// The median time of `repeat` solves of `state`, in microseconds.
double medianMicroseconds(SolverSearch& search, const std::string& state, uint64_t repeat)
{
    std::vector<double> times;
    times.reserve(repeat);
    std::string reason;
    for (uint64_t run = 0; run < repeat; ++run) {
        // A steady clock never runs backwards, so a change of the system time cannot distort a
        // run.
        auto start = std::chrono::steady_clock::now();
        search.solve(state, reason);
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    // With 21 runs this is index 10, the 11th smallest time; with an even number it is the upper
    // of the two middle ones, index 2 of 4. nth_element puts just that element in its sorted
    // place.
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

int runBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CommandArguments arguments("bench", args, {"--repeat"}, err);
    std::optional<uint64_t> repeat = arguments.number("--repeat", kDefaultRepeat);
    if (!arguments.ok() || !repeat)
        return 2;
    // No runs would leave medianMicroseconds without an element to return.
    if (*repeat == 0) {
        err << "tarnix-puzzles bench: --repeat must be at least 1\n";
        return 2;
    }
    if (arguments.positional().size() != 1) {
        err << "tarnix-puzzles bench: expected one FILE\nusage: tarnix-puzzles bench [--repeat N] FILE\n";
        return 2;
    }
    const std::string& path = arguments.positional()[0];
    std::ifstream file(path);
    if (!file) {
        err << "tarnix-puzzles bench: cannot read '" << path << "'\n";
        return 2;
    }

    SolverSearch search;
    bool malformed = false;
    double totalMicroseconds = 0;
    std::string line;
    while (std::getline(file, line)) {
        // getline leaves the carriage return of a CRLF line ending in place. Dropping it first
        // lets a line that held nothing else count as blank.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::string reason;
        // Checked up front because medianMicroseconds ignores the result and the reason of solve.
        if (!isDecodableState(line, reason)) {
            out << line << " error " << reason << "\n";
            malformed = true;
            continue;
        }
        double median = medianMicroseconds(search, line, *repeat);
        totalMicroseconds += median;
        // The search still holds the outcome of the last repeat, so nothing is solved again for
        // the counts.
        long moves = search.foundGoal() ? static_cast<long>(search.solution().size()) : -1;
        out << line << " moves " << moves << " states " << search.positionCount() << " median_us "
            << fixed(median, 1) << "\n";
    }
    out << "total_ms " << fixed(totalMicroseconds / 1000.0, 3) << "\n";
    return malformed ? 2 : 0;
}

}  // namespace tools
