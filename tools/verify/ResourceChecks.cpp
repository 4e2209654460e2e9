/*
 * Checks the two kinds of resource file that accompany the puzzle database. The minimum move
 * tables are compared byte by byte with the minmove values of the packs already read. The sub-pack
 * list is checked against the expected puzzle counts alone: checkSubPacks walks its four lists,
 * and checkPackList follows the ranges of each to see that they join up.
 */
#include "tools/verify/ResourceChecks.h"

#include "engine/platform/PropertyList.h"
#include "tools/verify/VerifyRules.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace tools {

namespace {

namespace rule = verify_rule;

// Gives a number only when the whole string is one: a missing value, a value of another type, an
// empty text, a sign, a space, trailing characters as in "12x" or a number too large for unsigned
// all give nothing.
std::optional<unsigned> decimal(const engine::PlistValue* value)
{
    if (!value || !value->isString())
        return std::nullopt;
    const std::string& text = value->asString();
    unsigned number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Checks one pack's list; returns its number of sub-packs.
size_t checkPackList(const engine::PlistValue& list, int pack, int count, VerifyReport& report)
{
    std::string where = "pack " + std::to_string(pack);
    if (!list.isArray()) {
        report.fail(rule::kSubPacks, where + " has no list of sub-packs");
        return 0;
    }
    // The first puzzle not covered yet. Both ends of a range belong to it, so 0 to 99 followed by
    // 100 to 249 moves this from 0 to 100 to 250, which must be the pack's count at the end.
    unsigned next = 0;
    for (size_t index = 0; index < list.asArray().size(); ++index) {
        const engine::PlistValue& entry = list.asArray()[index];
        std::string subPack = where + " sub-pack " + std::to_string(index);
        const engine::PlistValue* name = entry.find("name");
        std::optional<unsigned> start = decimal(entry.find("start"));
        std::optional<unsigned> end = decimal(entry.find("end"));
        if (!entry.isDictionary() || entry.asDictionary().size() != 3 || !name || !name->isString() || !start || !end) {
            report.fail(rule::kSubPacks, subPack + " is not a dictionary of a name, a start and an end");
            // Without a usable range the next start is unknown, so the walk ends here rather than
            // report every later entry. The full size is still returned, so that the caller's
            // count of sub-packs stays right.
            return list.asArray().size();
        }
        // An unknown name leaves the range usable, so the walk goes on.
        if (!isKnownSubPackName(name->asString()))
            report.fail(rule::kSubPacks, subPack + " is named '" + name->asString() + "', which has no text id");
        // A start above next leaves a gap and one below it overlaps; both are refused, as is a
        // range that ends before it starts.
        if (*start != next || *end < *start) {
            report.fail(rule::kSubPacks,
                subPack + " covers " + std::to_string(*start) + " to " + std::to_string(*end) + " where puzzle "
                    + std::to_string(next) + " comes next");
            return list.asArray().size();
        }
        next = *end + 1;
    }
    if (next != static_cast<unsigned>(count)) {
        report.fail(rule::kSubPacks,
            where + "'s sub-packs cover " + std::to_string(next) + " of its " + std::to_string(count) + " puzzles");
    }
    return list.asArray().size();
}

}  // namespace

void checkMinimumMoveTables(
    const StoredPacks& packs, const PuzzleSetRules& rules, const std::string& directory, VerifyReport& report)
{
    for (int pack = 0; pack < kPackCount; ++pack) {
        char name[32];
        std::snprintf(name, sizeof name, "minmoves%03d.dat", pack);
        std::ifstream in(directory + "/" + name, std::ios::binary);
        if (!in) {
            report.fail(rule::kMinimumMoveTables, std::string(name) + " cannot be read");
            continue;
        }
        // Stream buffer iterators take every byte as it is; formatted reading would skip those
        // that look like white space.
        std::vector<char> bytes {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        size_t count = static_cast<size_t>(rules.counts[static_cast<size_t>(pack)]);
        // A wrong size does not end the check: the puzzles that have a byte are still compared.
        if (bytes.size() != count) {
            report.fail(rule::kMinimumMoveTables,
                std::string(name) + " holds " + std::to_string(bytes.size()) + " bytes for " + std::to_string(count)
                    + " puzzles");
        }
        for (const StoredPuzzle& puzzle : packs[static_cast<size_t>(pack)]) {
            size_t offset = static_cast<size_t>(puzzle.number);
            // The puzzle's number is its offset in the table. Reading through unsigned char keeps
            // counts above 127 positive, and -1 marks a puzzle beyond the end of the file.
            int stored = offset < bytes.size() ? static_cast<unsigned char>(bytes[offset]) : -1;
            if (stored != puzzle.minmove) {
                report.fail(rule::kMinimumMoveTables,
                    std::string(name) + " gives puzzle " + std::to_string(puzzle.number) + " " + std::to_string(stored)
                        + " moves, minmove is " + std::to_string(puzzle.minmove));
            }
        }
    }
}

void checkSubPacks(const PuzzleSetRules& rules, const std::string& directory, VerifyReport& report)
{
    std::optional<engine::PlistValue> root = engine::readPropertyList(directory + "/subpacks.plist");
    // The lists are indexed by pack below, so any other number of them ends the check here.
    if (!root || !root->isArray() || root->asArray().size() != kPackCount) {
        report.fail(rule::kSubPacks, "subpacks.plist is not an array of four lists of sub-packs");
        return;
    }
    // The set as a whole must have both a pack with several sub-packs and a pack with exactly one.
    // A pack whose list is empty or missing counts as neither.
    bool several = false;
    bool single = false;
    for (int pack = 0; pack < kPackCount; ++pack) {
        size_t subPacks = checkPackList(
            root->asArray()[static_cast<size_t>(pack)], pack, rules.counts[static_cast<size_t>(pack)], report);
        several = several || subPacks > 1;
        single = single || subPacks == 1;
    }
    if (!several || !single)
        report.fail(rule::kSubPacks, "no pack has several sub-packs, or none has exactly one");
}

}  // namespace tools
