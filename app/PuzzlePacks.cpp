/*
 * Joins two sources at load: the puzzle database gives the packs, the property list cuts each one
 * into sub-packs. Afterwards the queries go through packFromId, which turns a pack number into an
 * index and lets them answer 0 or an empty text when there is no such pack. Ranks build on those
 * queries by comparing a move count with the puzzle's minimum. Until load has run, no pack is
 * found.
 */
#include "app/PuzzlePacks.h"

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The pack number is added to this, so pack 2 has text 71.
constexpr unsigned kFirstPackNameText = 69;

struct SubPackNameText {
    std::string_view name;
    unsigned text;
};

// Names are compared exactly, including case and the space before a digit.
constexpr SubPackNameText kSubPackNameTexts[] = {
    {"Bonus", 74},         {"Free", 75},          {"Original", 76},     {"Expansion 1", 77},
    {"Expansion 2", 78},   {"Expansion 3", 79},   {"Intermediate", 80}, {"Beginner", 81},
};

// The number under `key` when its whole text is a decimal unsigned number.
bool unsignedForKey(const engine::PlistValue& dictionary, const char* key, unsigned& value)
{
    const engine::PlistValue* found = dictionary.find(key);
    if (!found || !found->isString())
        return false;
    // The list keeps its numbers as strings. Comparing `end` with the end of the text refuses
    // "12a", while an empty text, a minus sign or a number too large for unsigned comes back as an
    // error.
    const std::string& text = found->asString();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Appends the sub-packs of one entry of the list to `pack`: each dictionary with a "name", a
// "start" and an "end", in order, until one starts beyond the pack. A dictionary that lacks a key
// is skipped.
void addSubPacks(Pack* pack, const engine::PlistValue& entry)
{
    int number = pack->getPackNumber();
    unsigned count = pack->getPuzzleCount();
    const engine::PlistValue::Array& list = entry.asArray();
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::PlistValue* name = list[i].find("name");
        unsigned start = 0;
        unsigned end = 0;
        const char* missing = nullptr;
        if (!name || !name->isString())
            missing = "name";
        else if (!unsignedForKey(list[i], "start", start))
            missing = "start";
        else if (!unsignedForKey(list[i], "end", end))
            missing = "end";
        if (missing) {
            engine::log("WARNING: Sub-pack %zu of pack %d has no usable '%s'; skipped.", i, number, missing);
            continue;
        }
        // Stops instead of skipping, which relies on the list being ordered by start. It also
        // covers a pack without puzzles: with a count of 0 every start ends the loop, so the count
        // - 1 below cannot wrap.
        if (start >= count)
            break;
        // Both ends are inclusive. In a pack of 100 puzzles, a sub-pack from 90 to 149 is cut to
        // 90 to 99.
        unsigned last = end >= count ? count - 1 : end;
        // Only the first and the last puzzle are asked; a new puzzle between them does not mark
        // the sub-pack.
        bool isNew = pack->isNewPuzzle(start) || pack->isNewPuzzle(last);
        pack->addSubPack(SubPack::SubPackWithPackNumber(number, name->asString(), static_cast<int>(start),
                                                        static_cast<int>(last), isNew));
    }
}

}  // namespace

void PuzzlePacks::load(sqlite3* puzzlesDb)
{
    packs_.clear();
    std::optional<engine::PlistValue> list = engine::readPropertyList("database/subpacks.plist");
    if (list && !list->isArray()) {
        engine::log("WARNING: The sub-pack list is not an array of packs.");
        list.reset();
    }
    // Counted afresh so that loading again does not add to the earlier sum.
    totalPuzzles_ = 0;
    for (unsigned n = 0; n < Pack::kNumberOfPacks; ++n) {
        Pack* pack = Pack::PackWithPackNumber(static_cast<int>(n), puzzlesDb);
        if (!pack)
            continue;
        // The list is matched to packs by position. Without a usable list each pack is still kept,
        // just without sub-packs.
        const engine::PlistValue* entry = list && n < list->asArray().size() ? &list->asArray()[n] : nullptr;
        if (entry && entry->isArray())
            addSubPacks(pack, *entry);
        else
            engine::log("WARNING: The sub-pack list has no entry for pack %u.", n);
        packs_.emplace_back(pack);
        totalPuzzles_ += pack->getPuzzleCount();
    }
}

Pack* PuzzlePacks::packFromId(unsigned pack) const
{
    return pack < Pack::kNumberOfPacks && pack < packs_.size() ? packs_[pack].get() : nullptr;
}

unsigned PuzzlePacks::numberOfPuzzlesInPack(unsigned pack) const
{
    Pack* found = packFromId(pack);
    return found ? found->getPuzzleCount() : 0;
}

unsigned PuzzlePacks::numberOfSubPacksInPack(unsigned pack) const
{
    Pack* found = packFromId(pack);
    return found ? static_cast<unsigned>(found->getSubPacks().size()) : 0;
}

int PuzzlePacks::movesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode) const
{
    Pack* found = packFromId(pack);
    return found ? found->movesForPuzzle(puzzle, mode) : 0;
}

unsigned PuzzlePacks::minimumMovesForPuzzle(unsigned puzzle, unsigned pack) const
{
    Pack* found = packFromId(pack);
    return found ? found->minimumMovesForPuzzle(puzzle) : 0;
}

int PuzzlePacks::rankForPuzzle(unsigned puzzle, unsigned pack) const
{
    return rankForPuzzle(puzzle, pack, static_cast<unsigned>(movesForPuzzle(puzzle, pack, 1)));
}

int PuzzlePacks::rankForPuzzle(unsigned puzzle, unsigned pack, unsigned moves) const
{
    unsigned minimum = minimumMovesForPuzzle(puzzle, pack);
    // A valid pack number serves directly as the level for the slack; only other numbers derive
    // the level from the minimum.
    unsigned slack = Pack::rankSlack(pack < Pack::kNumberOfPacks ? pack : difficultyLevelForBestMoves(minimum));
    if (moves <= minimum)
        return 3;
    // The test above has ruled out moves up to the minimum, so this unsigned difference cannot
    // wrap. With a minimum of 20 and a slack of 5, 25 moves give 2 stars and 26 give 1.
    if (moves - minimum <= slack)
        return 2;
    return 1;
}

unsigned PuzzlePacks::difficultyLevelForBestMoves(unsigned moves)
{
    // The bounds are exclusive: 30 moves are level 2, 31 are level 3.
    if (moves > 30)
        return 3;
    if (moves > 25)
        return 2;
    if (moves > 20)
        return 1;
    return 0;
}

localizedString PuzzlePacks::packName(unsigned pack) const
{
    Pack* found = packFromId(pack);
    if (!found)
        return {};
    return localize(kFirstPackNameText + pack, found->getName());
}

localizedString PuzzlePacks::subPackName(const std::string& name)
{
    unsigned text = 0;
    for (const SubPackNameText& entry : kSubPackNameTexts)
        if (entry.name == name)
            text = entry.text;
    return localize(text, name);
}
