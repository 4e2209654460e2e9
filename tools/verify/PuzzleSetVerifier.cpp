/*
 * Reads the puzzle database once and passes the resulting packs to the summary, the puzzle rules
 * and the minimum move tables, while the sub-pack list and the users database are checked from
 * their own files. All steps write to one report, which the caller receives whatever fails.
 */
#include "tools/verify/PuzzleSetVerifier.h"

#include "tools/verify/PuzzleDatabaseCheck.h"
#include "tools/verify/PuzzleRulesCheck.h"
#include "tools/verify/ResourceChecks.h"
#include "tools/verify/UsersDatabaseCheck.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace tools {

namespace {

void describe(const StoredPacks& packs, VerifyReport& report)
{
    // The map's order gives the table ascending move counts, and a new entry starts with zero for
    // every pack. The pack number is used as an index, so it must lie between 0 and 3.
    std::map<int, std::array<int, kPackCount>> table;
    const StoredPuzzle* hardest = nullptr;
    size_t total = 0;
    for (const std::vector<StoredPuzzle>& pack : packs) {
        for (const StoredPuzzle& puzzle : pack) {
            ++table[puzzle.minmove][static_cast<size_t>(puzzle.pack)];
            // The strict comparison keeps the first of equally hard puzzles, in pack and then
            // number order.
            if (!hardest || puzzle.minmove > hardest->minmove)
                hardest = &puzzle;
        }
        total += pack.size();
    }
    report.note(std::to_string(total) + " puzzles; puzzles per minimum move count and pack:");
    report.note("moves  pack 0  pack 1  pack 2  pack 3");
    for (const auto& [moves, counts] : table) {
        char line[64];
        std::snprintf(line, sizeof line, "%5d  %6d  %6d  %6d  %6d", moves, counts[0], counts[1], counts[2], counts[3]);
        report.note(line);
    }
    if (hardest) {
        report.note("hardest: pack " + std::to_string(hardest->pack) + " puzzle " + std::to_string(hardest->number)
            + ", " + std::to_string(hardest->minmove) + " moves, board \"" + hardest->board + "\"");
    }
}

}  // namespace

VerifyReport verifyPuzzleSet(const std::string& directory, const PuzzleSetRules& rules)
{
    VerifyReport report;
    std::error_code ignored;
    std::string root = std::filesystem::absolute(directory, ignored).string();
    StoredPacks packs = readPuzzleDatabase(root + "/puzzles.db", rules, report);
    describe(packs, report);
    checkPuzzleRules(packs, rules, report);
    checkMinimumMoveTables(packs, rules, root, report);
    checkSubPacks(rules, root, report);
    checkUsersDatabase(root + "/users.db", report);
    return report;
}

}  // namespace tools
