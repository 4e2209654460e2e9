/*
 * Kills a running soak again and again on one data directory and tells whether the directory
 * survived. main prepares programs, tables and directories, then gives each round a random delay.
 * KillRounds::run starts the soak, kills it after the delay, checks the directory, restarts the
 * game and the soak on it and checks again, each later check being compared with the snapshot of
 * the one before. What the children solved or resumed is known from their printed lines, so the
 * parsers here must match the soak's wording. Once the rounds have run, the exit code is 0 when
 * all held and 1 otherwise; 2 means the setup failed.
 */
#include "app/PuzzleSnapshotFile.h"
#include "soak/ChildProcess.h"
#include "soak/DataDirectoryCheck.h"
#include "soak/KillsOptions.h"
#include "desktop/Paths.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using soak::DataSnapshot;
using soak::DirectoryCheck;

// The kill comes this long after the soak starts: from about its first puzzle (the launch takes a
// few tenths of a second) to several puzzles on, so that it lands in every part of a puzzle's life:
// the drags, the saves at the solve, the solved dialog and the move to the next puzzle.
constexpr double kEarliestKill = 0.5;
constexpr double kLatestKill = 3.0;
// Time the killed child's last words take to come through the pipe, and the restart to play its
// puzzle, at most.
constexpr double kDrainSeconds = 5;
// Holds for each of the restart's two programs by itself, so a restart may take up to twice this.
constexpr double kRestartSeconds = 120;
// The game program's script for a restart: from the splash to the main menu, which stores the
// version file, and out.
constexpr const char* kToMainMenu = "wait 6\nquit\n";

// Also used for a resumed puzzle, where `moves` is the count reached so far. Mode 1 is Challenge.
struct Solved {
    unsigned mode = 0;
    unsigned pack = 0;
    unsigned puzzle = 0;
    int moves = 0;
};

// The puzzles a soak told it solved: "solved challenge pack P puzzle Q in M moves".
std::vector<Solved> solvedPuzzles(const std::vector<std::string>& lines)
{
    std::vector<Solved> solved;
    for (const std::string& line : lines) {
        char mode[16];
        Solved puzzle;
        // The width 15 leaves room for the terminating zero in mode[16]. All four fields must be
        // filled; other output of the soak gives fewer and is passed over.
        if (std::sscanf(line.c_str(), "solved %15s pack %u puzzle %u in %d moves", mode, &puzzle.pack, &puzzle.puzzle,
                        &puzzle.moves) != 4)
            continue;
        puzzle.mode = std::string(mode) == "challenge" ? 1 : 0;
        solved.push_back(puzzle);
    }
    return solved;
}

std::string puzzleText(const Solved& puzzle)
{
    return std::string(soak::modeName(puzzle.mode)) + " pack " + std::to_string(puzzle.pack) + " puzzle " +
           std::to_string(puzzle.puzzle);
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// Where the kill landed, as the files of the writes it cut short tell.
std::string landing(const std::vector<std::string>& inFlight)
{
    bool journal = false;
    bool records = false;
    bool inProgress = false;
    for (const std::string& name : inFlight) {
        journal = journal || name.starts_with("users.db-");
        // A name that starts with the snapshot's name is the unfinished write of the puzzle in
        // progress. It is kept out of `records`, which its ".tmp" ending would otherwise set.
        bool snapshot = name.starts_with(kPuzzleSnapshotName);
        inProgress = inProgress || snapshot;
        records = records || (name.ends_with(".tmp") && !snapshot);
    }
    // The joint case is tested first, or a journal beside an unfinished file would be told as a
    // transaction alone. main counts the kills by these texts, so each outcome needs one fixed
    // wording.
    if (journal && (records || inProgress))
        return "a users.db transaction and a file write";
    if (journal)
        return "a users.db transaction";
    if (records)
        return "a record or version file write";
    return inProgress ? "a write of the puzzle in progress" : "between writes";
}

// Every puzzle the killed soak told it solved must have kept its record.
void checkToldSolved(const std::vector<Solved>& solved, const DataSnapshot& snapshot, std::vector<std::string>& faults)
{
    for (const Solved& puzzle : solved) {
        const std::vector<std::vector<int32_t>>& packs = snapshot.records[puzzle.mode];
        // A position outside the tables counts as no record, so it becomes a fault instead of an
        // index past the end.
        int32_t record = puzzle.pack < packs.size() && puzzle.puzzle < packs[puzzle.pack].size()
                             ? packs[puzzle.pack][puzzle.puzzle]
                             : 0;
        // An earlier solve may have been better, so a lower record is fine: after a solve in 12
        // moves, a record of 10 or 12 passes, while 14 or 0 is a fault. The snapshot has the
        // journaled records folded in, so a solve still waiting in solve_records counts as kept.
        if (record == 0 || record > puzzle.moves)
            faults.push_back(puzzleText(puzzle) + " was solved in " + std::to_string(puzzle.moves) +
                             " moves before the kill, its record holds " + std::to_string(record));
    }
}

// The puzzle a restarted soak told the game continued: "resumed MODE pack P puzzle Q at M moves".
std::optional<Solved> resumedPuzzle(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        char mode[16];
        Solved puzzle;
        if (std::sscanf(line.c_str(), "resumed %15s pack %u puzzle %u at %d moves", mode, &puzzle.pack,
                        &puzzle.puzzle, &puzzle.moves) != 4)
            continue;
        puzzle.mode = std::string(mode) == "challenge" ? 1 : 0;
        return puzzle;
    }
    return std::nullopt;
}

// The puzzle in progress the kill left must be the one the restart's game continues, at the same
// count, when the restart plays it (the first Challenge puzzle without a record).
void checkResumed(const DataSnapshot& afterKill, const std::optional<Solved>& resumed,
                  std::vector<std::string>& faults)
{
    const std::optional<PuzzleSnapshot>& kept = afterKill.inProgress;
    // The size tests stand before the indexing that relies on them.
    bool playedNext = kept && kept->mode == 1 && kept->pack < afterKill.records[1].size() &&
                      kept->puzzle < afterKill.records[1][kept->pack].size() &&
                      afterKill.records[1][kept->pack][kept->puzzle] == 0 && !kept->moves.empty();
    if (!playedNext) {
        // When the kept puzzle is not one the restart is expected to play, continuing a puzzle or
        // not are both accepted. A continuation with nothing kept is still a fault.
        if (resumed && !kept)
            faults.push_back("the game continued " + puzzleText(*resumed) + " with no puzzle in progress kept");
        return;
    }
    // The number of kept moves is the count the soak must tell: five moves kept for puzzle 3 means
    // "puzzle 3 at 5 moves".
    Solved expected{kept->mode, kept->pack, kept->puzzle, static_cast<int>(kept->moves.size())};
    if (!resumed)
        faults.push_back("the game did not continue " + puzzleText(expected) + " at " +
                         std::to_string(expected.moves) + " moves");
    else if (resumed->mode != expected.mode || resumed->pack != expected.pack || resumed->puzzle != expected.puzzle ||
             resumed->moves != expected.moves)
        faults.push_back("the game continued " + puzzleText(*resumed) + " at " + std::to_string(resumed->moves) +
                         " moves, not " + puzzleText(expected) + " at " + std::to_string(expected.moves));
}

struct Round {
    double killedAt = 0;
    std::vector<Solved> solvedBeforeKill;
    std::vector<std::string> inFlight;
    // Records of a committed solve the kill kept from their files.
    size_t journaled = 0;
    std::vector<Solved> solvedAfterRestart;
    std::optional<Solved> resumed;
    std::vector<std::string> faults;
};

// The programs a round runs, beside this one.
struct Programs {
    std::string soak;
    std::string game;
};

// Runs a program to its end within `seconds`; empty when it exits 0, otherwise what went wrong, with
// the lines of the output that tell it (those `telling` picks, else the last).
template <class Telling>
std::string runToEnd(const std::string& program, const std::vector<std::string>& args, double seconds,
                     std::vector<std::string>& lines, Telling telling)
{
    std::string error;
    std::unique_ptr<soak::ChildProcess> child = soak::ChildProcess::start(program, args, error);
    if (!child)
        return "does not start: " + error;
    // False means that the time ran out with the child still running. `lines` is filled further
    // down, so it gets nothing from a child stopped here.
    if (!child->readFor(seconds)) {
        child->kill();
        return "did not end within " + std::to_string(static_cast<int>(seconds)) + " s";
    }
    int code = child->wait();
    lines = child->lines();
    if (code == 0)
        return {};
    // When `telling` picks no line, the last one is used, so the message still carries something
    // of the output.
    std::vector<std::string> told;
    for (const std::string& line : lines)
        if (telling(line))
            told.push_back(line);
    if (told.empty() && !lines.empty())
        told.push_back(lines.back());
    return "exit code " + std::to_string(code) + ": " + joined(told, " | ");
}

// Carries the snapshot of one round's last check over to the next round, so the rounds must run
// one after the other on the same object and directory.
class KillRounds {
public:
    KillRounds(Programs programs, std::string dataDir, std::string scratch, soak::PuzzleTables tables)
        : programs_(std::move(programs)), dataDir_(std::move(dataDir)), scratch_(std::move(scratch)),
          tables_(std::move(tables))
    {
    }

    Round run(double delay)
    {
        Round round;
        round.killedAt = delay;
        killSoak(round, delay);
        // Taken before the restart, which changes the directory. In the first round there is no
        // earlier snapshot, so the pointer is null and nothing is compared.
        DirectoryCheck afterKill = checkDataDirectory(dataDir_, tables_, previous_ ? &*previous_ : nullptr);
        round.inFlight = afterKill.inFlight;
        addFaults(round, "after the kill", afterKill.faults);
        std::vector<std::string> told;
        // The soak's own words are checked apart from the previous snapshot, which cannot know the
        // puzzles solved since it was taken.
        checkToldSolved(round.solvedBeforeKill, afterKill.snapshot, told);
        addFaults(round, "after the kill", told);

        restart(round);
        std::vector<std::string> resumedFaults;
        checkResumed(afterKill.snapshot, round.resumed, resumedFaults);
        addFaults(round, "after the restart", resumedFaults);
        // Compared with the state right after the kill, so a record or count that the restart
        // itself loses shows up here.
        DirectoryCheck afterRestart = checkDataDirectory(dataDir_, tables_, &afterKill.snapshot);
        if (afterRestart.snapshot.inProgress)
            afterRestart.faults.push_back(std::string("a puzzle in progress is kept after the restart's puzzles "
                                                      "were solved: ") +
                                          puzzleText({afterRestart.snapshot.inProgress->mode,
                                                      afterRestart.snapshot.inProgress->pack,
                                                      afterRestart.snapshot.inProgress->puzzle, 0}));
        // Right after the kill a journal is just noted, but two programs have started on the
        // directory and ended since, so one that remains is a fault. Leftover ".tmp" files are not
        // reported here.
        for (const std::string& name : afterRestart.inFlight)
            if (name.starts_with("users.db-"))
                afterRestart.faults.push_back(name + " is still there");
        if (afterRestart.journaledRecords > 0)
            afterRestart.faults.push_back("solve_records still holds " +
                                          std::to_string(afterRestart.journaledRecords) + " records");
        round.journaled = afterKill.journaledRecords;
        if (!afterRestart.snapshot.versionFileExists)
            afterRestart.faults.push_back("no version.dat after the game reached its main menu");
        addFaults(round, "after the restart", afterRestart.faults);
        // Kept even when faults were found, so a lost record is told in the round that lost it and
        // not again as a loss in each later one.
        previous_ = afterRestart.snapshot;
        return round;
    }

private:
    static void addFaults(Round& round, const char* when, const std::vector<std::string>& faults)
    {
        for (const std::string& fault : faults)
            round.faults.push_back(std::string(when) + ": " + fault);
    }

    void killSoak(Round& round, double delay)
    {
        std::string error;
        std::unique_ptr<soak::ChildProcess> child =
            soak::ChildProcess::start(programs_.soak, {"--resume", "--data-dir", dataDir_}, error);
        if (!child) {
            round.faults.push_back("the soak does not start: " + error);
            return;
        }
        // Reading through the delay also empties the pipe, so a talkative child is not held up by
        // a full one.
        bool ended = child->readFor(delay);
        // A soak that was already gone when the kill came did not test a kill, so the round gets a
        // fault even if the directory is whole.
        if (ended || !child->kill()) {
            int code = child->wait();
            round.faults.push_back("the soak ended by itself before the kill, exit code " + std::to_string(code) +
                                   (child->lines().empty() ? "" : ": " + child->lines().back()));
        }
        // Lines printed before the kill may still sit in the pipe. Without this read their solves
        // would be missing from the list and their records would go unchecked.
        child->readFor(kDrainSeconds);
        round.solvedBeforeKill = solvedPuzzles(child->lines());
    }

    // The game program starts on the directory and goes to its main menu; then the soak launches
    // the game there once more and plays the next puzzle, checking what it kept.
    void restart(Round& round)
    {
        std::vector<std::string> lines;
        // No line of the game program is picked as telling, so a failure shows its last line.
        std::string failure = runToEnd(programs_.game,
                                       {"--headless", "--script", scratch_ + "/to-main-menu.txt", "--shots",
                                        scratch_, "--data-dir", dataDir_},
                                       kRestartSeconds, lines, [](const std::string&) { return false; });
        if (!failure.empty())
            round.faults.push_back("the game program " + failure);
        // Runs even when the game program failed, so one round can tell both failures.
        failure = runToEnd(programs_.soak, {"--resume", "--count", "1", "--data-dir", dataDir_}, kRestartSeconds,
                           lines, [](const std::string& line) { return line.starts_with("FAIL"); });
        round.solvedAfterRestart = solvedPuzzles(lines);
        round.resumed = resumedPuzzle(lines);
        // Exit code 0 is not enough: a run that printed no "solved" line is turned into a failure
        // too.
        if (failure.empty() && round.solvedAfterRestart.empty())
            failure = "solved nothing";
        if (!failure.empty())
            round.faults.push_back("the restarted soak " + failure);
    }

    Programs programs_;
    std::string dataDir_;
    std::string scratch_;
    soak::PuzzleTables tables_;
    std::optional<DataSnapshot> previous_;
};

// Optional parts are added when there is something to tell. The shortest text reads like "killed
// at 1.25 s, 0 puzzles solved before, in between writes".
std::string describe(const Round& round)
{
    char killed[64];
    std::snprintf(killed, sizeof killed, "killed at %.2f s", round.killedAt);
    std::string text = killed;
    text += ", " + std::to_string(round.solvedBeforeKill.size()) + " puzzles solved before";
    if (!round.solvedBeforeKill.empty())
        text += " (last " + puzzleText(round.solvedBeforeKill.back()) + ")";
    text += ", in " + landing(round.inFlight);
    if (!round.inFlight.empty())
        text += " (" + joined(round.inFlight, ", ") + ")";
    if (round.journaled > 0)
        text += ", " + std::to_string(round.journaled) + " records waiting in solve_records";
    if (round.resumed)
        text += "; the restart continued " + puzzleText(*round.resumed) + " at " +
                std::to_string(round.resumed->moves) + " moves";
    if (!round.solvedAfterRestart.empty())
        text += "; the restart solved " + puzzleText(round.solvedAfterRestart.front());
    return text;
}

// `temporary` tells main whether the directory was made here and may be removed at the end. An
// empty result means that there is no directory to work on.
std::string prepareDataDirectory(const std::string& asked, bool& temporary)
{
    std::error_code error;
    temporary = asked.empty();
    if (temporary) {
        std::string pattern = (std::filesystem::temp_directory_path(error) / "tarnix-kills-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }
    if (!desktop::makeDirectories(asked))
        return {};
    // Absolute, so the path means the same directory to the child programs whatever directory they
    // run in.
    return std::filesystem::absolute(asked, error).string();
}

// A temporary directory holding the game program's script and taking its screenshots (it takes
// none); empty when it cannot be made.
std::string makeScratch()
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "tarnix-kills-scratch-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    // The stream closes the file when the function returns, before a child is given it to read.
    std::ofstream script(pattern + "/to-main-menu.txt");
    script << kToMainMenu;
    return script ? pattern : std::string();
}

}  // namespace

int main(int argc, char** argv)
{
    soak::ParsedKillsOptions parsed = soak::parseKillsOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tarnix-soak-kills: %s\n%s", parsed.error.c_str(), soak::killsUsage());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", soak::killsUsage());
        return 0;
    }
    Programs programs{desktop::executableDirectory() + "/tarnix-soak", desktop::executableDirectory() + "/tarnix"};
    // Looked up before any directory is made, so a missing program leaves nothing behind.
    for (const std::string& program : {programs.soak, programs.game}) {
        if (::access(program.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "tarnix-soak-kills: no %s beside it\n", program.c_str());
            return 2;
        }
    }
    soak::PuzzleTables tables;
    std::string error;
    if (!soak::loadPuzzleTables(tables, error)) {
        std::fprintf(stderr, "tarnix-soak-kills: %s\n", error.c_str());
        return 2;
    }
    bool temporary = false;
    std::string dataDir = prepareDataDirectory(parsed.options.dataDir, temporary);
    std::string scratch = makeScratch();
    if (dataDir.empty() || scratch.empty()) {
        std::fprintf(stderr, "tarnix-soak-kills: the data directory or the scratch directory cannot be made\n");
        return 2;
    }
    std::printf("tarnix-soak-kills: %d rounds on %s, seed %llu\n", parsed.options.rounds, dataDir.c_str(),
                static_cast<unsigned long long>(parsed.options.seed));
    std::fflush(stdout);

    auto start = std::chrono::steady_clock::now();
    // The same seed gives the same delays again with the same standard library, though where a
    // kill lands also depends on how fast the soak runs.
    std::mt19937_64 random(parsed.options.seed);
    std::uniform_real_distribution<double> delays(kEarliestKill, kLatestKill);
    KillRounds rounds(std::move(programs), dataDir, scratch, std::move(tables));
    std::map<std::string, int> landings;
    int survived = 0;
    for (int index = 1; index <= parsed.options.rounds; ++index) {
        Round round = rounds.run(delays(random));
        ++landings[landing(round.inFlight)];
        bool held = round.faults.empty();
        survived += held ? 1 : 0;
        std::printf("round %d: %s: %s\n", index, held ? "intact" : "DAMAGED", describe(round).c_str());
        for (const std::string& fault : round.faults)
            std::printf("    %s\n", fault.c_str());
        // Sent out at once, so each finished round can be seen while the next one runs, even when
        // the output goes to a file.
        std::fflush(stdout);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<std::string> where;
    // The map is sorted by its texts, so two transactions and three quiet kills read "2 a users.db
    // transaction, 3 between writes".
    for (const auto& [place, count] : landings)
        where.push_back(std::to_string(count) + " " + place);
    std::printf("kills landed: %s\n", joined(where, ", ").c_str());
    std::printf("kills survived: %d of %d (%.0f s)\n", survived, parsed.options.rounds, seconds);
    std::filesystem::remove_all(scratch);
    bool passed = survived == parsed.options.rounds;
    // A directory the user asked for is left in place, and a temporary one goes only when all
    // rounds held, so the damaged files can be looked at. The scratch directory is removed in
    // either case.
    if (passed && temporary)
        std::filesystem::remove_all(dataDir);
    else if (!passed)
        std::printf("tarnix-soak-kills: the data directory %s is kept\n", dataDir.c_str());
    return passed ? 0 : 1;
}
