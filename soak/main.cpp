#include "app/AppGlobals.h"
#include "soak/HeadlessGame.h"
#include "soak/PuzzlePlayer.h"
#include "soak/ProcessStatus.h"
#include "soak/SoakChecks.h"
#include "soak/SoakOptions.h"
#include "desktop/Paths.h"
#include "engine/base/Log.h"
#include "game/Game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using soak::PlayedPuzzle;

// Resident memory may grow by at most this much from the 100th Challenge puzzle to the last.
constexpr long kMemoryGrowthLimitKilobytes = 8 * 1024;
constexpr int kMemoryBaselinePuzzle = 100;
// AddressSanitizer keeps freed blocks in its quarantine, so resident memory grows there without a
// leak; LeakSanitizer judges leaks in that build, and the growth is only shown.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryGrowthJudged = false;
#else
constexpr bool kMemoryGrowthJudged = true;
#endif
// Relax plays every puzzle whose place in the whole set is a multiple of this.
constexpr size_t kRelaxSampleStep = 10;
constexpr size_t kProgressStep = 100;

struct Position {
    unsigned pack;
    unsigned puzzle;
};

// The data directory: the one asked for, which must be empty or missing unless the soak resumes a
// game there, or a fresh temporary one. Empty when there is none to use.
std::string prepareDataDirectory(const std::string& asked, bool resume, bool& temporary)
{
    std::error_code error;
    temporary = asked.empty();
    if (temporary) {
        std::string pattern = (std::filesystem::temp_directory_path(error) / "tarnix-soak-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }
    if (!desktop::makeDirectories(asked))
        return {};
    if (!resume && (!std::filesystem::is_empty(asked, error) || error))
        return {};
    return std::filesystem::absolute(asked, error).string();
}

// `count` puzzles of the whole set, pack by pack, from the first without a Challenge record.
std::vector<Position> positionsToPlay(const soak::Records& records, size_t count)
{
    std::vector<Position> positions;
    const std::vector<std::vector<int32_t>>& challenge = records[1];
    for (unsigned pack = 0; pack < challenge.size(); ++pack)
        for (unsigned puzzle = 0; puzzle < challenge[pack].size() && positions.size() < count; ++puzzle)
            if (!positions.empty() || challenge[pack][puzzle] == 0)
                positions.push_back({pack, puzzle});
    return positions;
}

// A puzzle the game continued from an earlier run, killed while it was played, is told ("resumed
// MODE pack P puzzle Q at M moves") and started again: the player plays it from its start.
// Whether the blocks came to rest there.
bool restartResumedPuzzle(soak::HeadlessGame& launched, Game& game, const char* modeName)
{
    Puzzle& puzzle = *game.getPuzzle();
    if (game.moveCount() == 0 && !puzzle.canRedo() && !puzzle.isHintActive())
        return true;
    std::printf("resumed %s pack %d puzzle %d at %d moves\n", modeName, puzzle.getPackNumber(),
                puzzle.getPuzzleNumber(), game.moveCount());
    std::fflush(stdout);
    puzzle.deactivateHintGuide();
    game.restartPuzzle();
    for (int frame = 0; frame < 60 && puzzle.isBlockMoving(); ++frame)
        launched.driver().step();
    return !puzzle.isBlockMoving() && game.moveCount() == 0;
}

class Clock {
public:
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Plays the puzzles at `positions` in `mode`, from a new game scene, moving on from each through the
// solved dialog's Next. Challenge plays puzzles that follow each other, so Next must lead to each;
// Relax plays a sample, whose puzzles are started directly from the profile.
// With `memory`, the resident memory is taken after the 100th puzzle and after the last. With
// `eachSolved`, a line is printed as each puzzle is solved. Empty when every puzzle was solved,
// otherwise what went wrong.
std::string playAll(soak::HeadlessGame& launched, unsigned mode, const std::vector<Position>& positions,
                    std::vector<PlayedPuzzle>& played, long& movesMade, const Clock& clock,
                    std::vector<long>* memory, bool eachSolved)
{
    const char* modeName = soak::modeName(mode);
    Game* game = launched.showGame(mode, positions.front().pack, positions.front().puzzle);
    if (!game)
        return "the game scene cannot be made";
    soak::PuzzlePlayer player(launched.driver(), launched.host());
    PlayerProfile* profile = AppGlobals::sharedAppGlobals()->currentProfile();
    for (size_t index = 0; index < positions.size(); ++index) {
        const Position& at = positions[index];
        std::string where = std::string(modeName) + " pack " + std::to_string(at.pack) + " puzzle " +
                            std::to_string(at.puzzle) + ": ";
        if (profile->getCurrentPack() != at.pack || profile->getCurrentPuzzle() != at.puzzle) {
            if (mode == 1)
                return where + "Next led to pack " + std::to_string(profile->getCurrentPack()) + " puzzle " +
                       std::to_string(profile->getCurrentPuzzle());
            profile->setCurrentPack(at.pack);
            profile->setCurrentPuzzle(at.puzzle);
            profile->updateDatabase();
            game->startPuzzle();
        }
        Puzzle* puzzle = game->getPuzzle();
        if (puzzle->getPackNumber() != static_cast<int>(at.pack) ||
            puzzle->getPuzzleNumber() != static_cast<int>(at.puzzle))
            return where + "the game shows pack " + std::to_string(puzzle->getPackNumber()) + " puzzle " +
                   std::to_string(puzzle->getPuzzleNumber());
        if (!restartResumedPuzzle(launched, *game, modeName))
            return where + "the puzzle continued from the earlier run does not go back to its start";
        soak::PlayOutcome outcome = player.play(*game);
        if (!outcome.solved)
            return where + outcome.failure;
        played.push_back({at.pack, at.puzzle, outcome.moves});
        movesMade += outcome.moves;
        if (eachSolved) {
            std::printf("solved %s pack %u puzzle %u in %d moves\n", modeName, at.pack, at.puzzle, outcome.moves);
            std::fflush(stdout);
        }
        if (std::string failure = player.moveOn(*game); !failure.empty())
            return where + failure;
        if (memory && (played.size() == kMemoryBaselinePuzzle || index + 1 == positions.size()))
            memory->push_back(soak::statusKilobytes("VmRSS"));
        if (played.size() % kProgressStep == 0 || index + 1 == positions.size()) {
            std::printf("%s: %zu of %zu puzzles, %ld moves so far, %.0f s, VmRSS %.1f MB\n", modeName, index + 1,
                        positions.size(), movesMade, clock.seconds(), soak::statusKilobytes("VmRSS") / 1024.0);
            std::fflush(stdout);
        }
    }
    return {};
}

// The memory line: the resident memory after the 100th Challenge puzzle and after the last, and
// whether it grew by more than the limit between them.
soak::CheckResult memoryCheck(const std::vector<long>& memory)
{
    char text[200];
    if (memory.size() < 2 || memory.front() < 0 || memory.back() < 0) {
        long only = memory.empty() ? -1 : memory.back();
        std::snprintf(text, sizeof text, "VmRSS %.1f MB after the last puzzle (no growth measured under %d puzzles)",
                      only / 1024.0, kMemoryBaselinePuzzle + 1);
        return {only >= 0, text};
    }
    long growth = memory.back() - memory.front();
    std::snprintf(text, sizeof text, "VmRSS %.1f MB at puzzle %d, %.1f MB at the last: grew %.1f MB (limit %.0f MB%s)",
                  memory.front() / 1024.0, kMemoryBaselinePuzzle, memory.back() / 1024.0, growth / 1024.0,
                  kMemoryGrowthLimitKilobytes / 1024.0, kMemoryGrowthJudged ? "" : ", not judged under AddressSanitizer");
    return {!kMemoryGrowthJudged || growth <= kMemoryGrowthLimitKilobytes, text};
}

}  // namespace

int main(int argc, char** argv)
{
    soak::ParsedSoakOptions parsed = soak::parseSoakOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tarnix-soak: %s\n%s", parsed.error.c_str(), soak::soakUsage());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", soak::soakUsage());
        return 0;
    }
    bool temporary = false;
    bool resume = parsed.options.resume;
    std::string dataDir = prepareDataDirectory(parsed.options.dataDir, resume, temporary);
    if (dataDir.empty()) {
        std::fprintf(stderr, "tarnix-soak: the data directory %s cannot be made, or is not empty\n",
                     parsed.options.dataDir.empty() ? "(temporary)" : parsed.options.dataDir.c_str());
        return 2;
    }
    std::string logPath = dataDir + "/soak.log";
    std::ofstream logFile(logPath, resume ? std::ios::app : std::ios::trunc);
    engine::setLogSink([&logFile](const std::string& line) { logFile << line << '\n'; });
    std::printf("tarnix-soak: data directory %s, the game's log in %s\n", dataDir.c_str(), logPath.c_str());

    Clock clock;
    std::string error;
    std::unique_ptr<soak::HeadlessGame> launched = soak::HeadlessGame::launch(dataDir, error);
    if (!launched) {
        std::fprintf(stderr, "tarnix-soak: %s\n", error.c_str());
        return 1;
    }
    std::map<std::string, double> before = soak::readStatistics(dataDir + "/users.db");
    soak::Records recordsBefore = soak::readLaunchedRecords(dataDir);
    std::vector<Position> challenge = positionsToPlay(recordsBefore, static_cast<size_t>(parsed.options.count));
    std::vector<Position> relax;
    for (size_t index = 0; index < challenge.size(); index += kRelaxSampleStep)
        relax.push_back(challenge[index]);

    soak::SoakTally tally;
    std::vector<long> memory;
    std::string failure = challenge.empty() ? "no puzzle is left without a Challenge record" : std::string();
    if (failure.empty())
        failure = playAll(*launched, 1, challenge, tally.challenge, tally.movesMade, clock, &memory, resume);
    if (failure.empty())
        failure = playAll(*launched, 0, relax, tally.relax, tally.movesMade, clock, nullptr, resume);

    std::vector<soak::CheckResult> results;
    if (failure.empty()) {
        results = soak::checkKeptProgress(dataDir, tally, before, recordsBefore);
        results.push_back(memoryCheck(memory));
    } else {
        results.push_back({false, failure});
    }
    launched.reset();
    engine::setLogSink({});
    logFile.close();

    bool passed = true;
    for (const soak::CheckResult& result : results) {
        std::printf("%s %s\n", result.passed ? "ok  " : "FAIL", result.text.c_str());
        passed = passed && result.passed;
    }
    std::printf("tarnix-soak: %zu Challenge and %zu Relax puzzles, %ld moves, in %.0f s: %s\n", tally.challenge.size(),
                tally.relax.size(), tally.movesMade, clock.seconds(), passed ? "passed" : "FAILED");
    if (passed && temporary)
        std::filesystem::remove_all(dataDir);
    else if (!passed)
        std::printf("tarnix-soak: the data directory %s is kept\n", dataDir.c_str());
    return passed ? 0 : 1;
}
