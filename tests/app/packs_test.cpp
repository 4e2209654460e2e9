/*
 * Checks how the globals build their four puzzle packs from three inputs: built-in puzzle counts,
 * the packs table, and resource files holding the sub-pack list and the minimum moves. A test
 * writes its resource files first and then calls loadPacks, which opens the databases and makes
 * the packs. Results are read back through the globals and the Pack objects, and through the
 * captured log where an input is faulty. Missing or odd input is expected to cost only the names,
 * sub-packs or minimums it carried, while the packs and their counts stay.
 */
#include "app/AppGlobals.h"
#include "app/Pack.h"
#include "app/SubPack.h"
#include "persistence_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The rows disagree with the built-in data on purpose. Pack 0 claims 7 puzzles where 500 are
// expected, so a count taken from the table would show. Pack 2 has a NULL name and pack 3 has no
// row, and both must end up with an empty name.
const char* const kPuzzlesSql = "CREATE TABLE packs(pack INTEGER, name TEXT, puzzles INTEGER);"
                                "INSERT INTO packs VALUES(0, 'Beginner', 7);"
                                "INSERT INTO packs VALUES(1, 'Intermediate', 300);"
                                "INSERT INTO packs VALUES(2, NULL, 150);";

// A sub-pack list entry as the property list holds it: every key given as raw XML after its
// <key>, so that a test can leave a key out or give it a value of another kind.
using Entry = std::vector<std::pair<std::string, std::string>>;

// The order name, start, end matters: the tests that spoil an entry reach its parts by position, 0
// for the name, 1 for the start and 2 for the end.
Entry entry(const std::string& name, unsigned start, unsigned end)
{
    return {{"name", "<string>" + name + "</string>"},
            {"start", "<integer>" + std::to_string(start) + "</integer>"},
            {"end", "<integer>" + std::to_string(end) + "</integer>"}};
}

// A pack has no number in the list; its position in the outer array is its number, so an empty
// inner vector still holds a place. Names and values go in unescaped, so a name with XML markup
// characters would change the document.
std::string subPackList(const std::vector<std::vector<Entry>>& packs)
{
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>";
    for (const std::vector<Entry>& pack : packs) {
        xml += "<array>";
        for (const Entry& e : pack) {
            xml += "<dict>";
            for (const auto& [key, value] : e)
                xml += "<key>" + key + "</key>" + value;
            xml += "</dict>";
        }
        xml += "</array>";
    }
    return xml + "</array></plist>";
}

// Both ends are inclusive: 495 to 499 is five puzzles. The defaulted comparison lets whole vectors
// of ranges be compared, order included.
struct Range {
    std::string name;
    int start, end;
    bool operator==(const Range&) const = default;
};

// A host whose texts show the id and the default text they were asked with.
class LabellingHost : public FakeHostBridge {
public:
    std::string getLocalizeString(unsigned id, const std::string& defaultText) override
    {
        return std::to_string(id) + ":" + defaultText;
    }
};

}  // namespace

// Stands outside the anonymous namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, in the namespace of the printed type. Without it a failed comparison would show raw
// bytes instead of the two texts.
void PrintTo(const localizedString& text, std::ostream* out)
{
    *out << "{\"" << text.text << "\", \"" << text.key << "\"}";
}

class PacksTest : public PersistenceFixture {
protected:
    // Has to run before loadPacks, since the list is read while the packs are being made.
    void writeSubPacks(const std::vector<std::vector<Entry>>& packs)
    {
        resources.write("database/subpacks.plist", subPackList(packs));
    }

    // Keeps the order of the pack's own list and checks on the way that each sub-pack carries its
    // pack's number. The pack is dereferenced unchecked, so the number must be 0 to 3 and the
    // packs must exist.
    std::vector<Range> ranges(unsigned pack) const
    {
        std::vector<Range> result;
        for (const auto& subPack : globals->packFromId(pack)->getSubPacks()) {
            EXPECT_EQ(subPack->getPackNumber(), static_cast<int>(pack));
            result.push_back({subPack->getName(), subPack->getStartPuzzle(), subPack->getEndPuzzle()});
        }
        return result;
    }

    void loadPacks(const std::string& puzzlesSql = kPuzzlesSql)
    {
        // The databases are opened first because the pack names are taken from the packs table
        // during initialization.
        openDatabases(kUsersSchema, puzzlesSql);
        globals->initializePuzzlePacks();
    }
};

TEST_F(PacksTest, FourPacksWithTheBuiltInCountsAndTheDatabaseNames)
{
    writeSubPacks({{entry("Free", 0, 99)}, {entry("Original", 0, 299)}, {entry("Original", 0, 149)}, {entry("Bonus", 0, 49)}});
    loadPacks();

    EXPECT_EQ(globals->numberOfPacks(), 4u);
    EXPECT_EQ(globals->getTotalPuzzles(), 1000u);
    // The counts add up to the 1000 expected above: 500 + 300 + 150 + 50.
    const std::pair<unsigned, const char*> expected[] = {{500, "Beginner"}, {300, "Intermediate"}, {150, ""}, {50, ""}};
    for (unsigned pack = 0; pack < 4; ++pack) {
        Pack* found = globals->packFromId(pack);
        // An assertion rather than an expectation, because the lines below dereference the pack.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getPackNumber(), static_cast<int>(pack));
        EXPECT_EQ(found->getPuzzleCount(), expected[pack].first) << "the table's count is replaced by the built-in one";
        EXPECT_EQ(globals->numberOfPuzzlesInPack(pack), expected[pack].first);
        EXPECT_EQ(found->getName(), expected[pack].second);
        EXPECT_FALSE(found->isNew());
        EXPECT_EQ(globals->numberOfSubPacksInPack(pack), 1u);
        EXPECT_FALSE(found->getSubPacks()[0]->isNew());
    }
    // 4 is the first number past the last pack and 100 is far past it; both must give null or zero
    // rather than reach outside the pack list.
    for (unsigned pack : {4u, 100u}) {
        EXPECT_EQ(globals->packFromId(pack), nullptr);
        EXPECT_EQ(globals->numberOfPuzzlesInPack(pack), 0u);
        EXPECT_EQ(globals->numberOfSubPacksInPack(pack), 0u);
    }
    // The filter also picks up warnings, so the exact match proves there were none: a NULL name
    // and an absent row are accepted silently.
    EXPECT_EQ(linesStartingWith({"Starting AppGlobals::initializePuzzlePacks", "Done AppGlobals::initializePuzzlePacks", "WARNING"}),
              (std::vector<std::string>{"Starting AppGlobals::initializePuzzlePacks()...",
                                        "Done AppGlobals::initializePuzzlePacks()"}));
}

TEST_F(PacksTest, SubPacksAreCutToThePackAndTheListEndsAtTheFirstThatStartsBeyondIt)
{
    // Pack 0 ends at puzzle 499. "Expansion 2" reaches 520 and is cut to 499, leaving 495 to 499.
    // "Late" starts at 500 and closes the list, so "Fits" is dropped although 10 to 20 lies inside
    // the pack.
    writeSubPacks({
        {entry("Free", 0, 99), entry("Expansion 1", 100, 494), entry("Expansion 2", 495, 520), entry("Late", 500, 510),
         entry("Fits", 10, 20)},
        {entry("Original", 0, 299), entry("Reversed", 20, 10)},
        {entry("Beyond", 150, 160)},
        {entry("Bonus", 0, 49)},
    });
    loadPacks();

    EXPECT_EQ(ranges(0), (std::vector<Range>{{"Free", 0, 99}, {"Expansion 1", 100, 494}, {"Expansion 2", 495, 499}}));
    EXPECT_EQ(globals->packFromId(0)->getSubPacks()[2]->numberOfPuzzlesInPack(), 5);
    // A range given backwards, 20 to 10, is kept and still counts the 11 puzzles from 10 through
    // 20.
    EXPECT_EQ(globals->packFromId(1)->getSubPacks()[1]->numberOfPuzzlesInPack(), 11);
    // Pack 2 has 150 puzzles, so a start of 150 is already one past its last, 149.
    EXPECT_EQ(ranges(2), std::vector<Range>{});
    EXPECT_EQ(ranges(3), (std::vector<Range>{{"Bonus", 0, 49}}));
}

TEST_F(PacksTest, WhatTheListLacksIsSkippedAndLogged)
{
    // Each of the three spoilt entries fails on a different key: one lacks it, the other two hold
    // a value of the wrong kind.
    Entry noStart = entry("No start", 0, 9);
    noStart.erase(noStart.begin() + 1);
    Entry badEnd = entry("Bad end", 0, 9);
    badEnd[2].second = "<string>ten</string>";
    Entry nameIsADictionary = entry("x", 0, 9);
    nameIsADictionary[0].second = "<dict/>";
    // Unlike a start beyond the pack, an unusable entry does not end the list, so "Original" after
    // them is still read. The warnings count positions in the list, 0, 2 and 3, not the sub-packs
    // kept. Only two packs are listed, which gives the warnings for packs 2 and 3.
    writeSubPacks({{noStart, entry("Free", 0, 99), badEnd, nameIsADictionary, entry("Original", 100, 499)},
                   {entry("Original", 0, 299)}});
    loadPacks();

    EXPECT_EQ(ranges(0), (std::vector<Range>{{"Free", 0, 99}, {"Original", 100, 499}}));
    EXPECT_EQ(ranges(1), (std::vector<Range>{{"Original", 0, 299}}));
    EXPECT_EQ(ranges(2), std::vector<Range>{});
    EXPECT_EQ(ranges(3), std::vector<Range>{});
    EXPECT_EQ(globals->getTotalPuzzles(), 1000u);
    EXPECT_EQ(linesStartingWith({"WARNING"}),
              (std::vector<std::string>{"WARNING: Sub-pack 0 of pack 0 has no usable 'start'; skipped.",
                                        "WARNING: Sub-pack 2 of pack 0 has no usable 'end'; skipped.",
                                        "WARNING: Sub-pack 3 of pack 0 has no usable 'name'; skipped.",
                                        "WARNING: The sub-pack list has no entry for pack 2.",
                                        "WARNING: The sub-pack list has no entry for pack 3."}));
}

TEST_F(PacksTest, WithoutAUsableListOrDatabaseThePacksStillExist)
{
    struct Case {
        const char* name;
        const char* list;
    };
    const Case cases[] = {
        {"no list", nullptr},
        {"a dictionary at the root", "<plist version=\"1.0\"><dict/></plist>"},
        {"not a property list", "<html>"},
    };
    // The same globals are initialized again in each round, so a total that stays at 1000 also
    // shows that new packs replace the old ones instead of adding to them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(resources.file("database/subpacks.plist"));
        if (c.list)
            resources.write("database/subpacks.plist", c.list);
        // No database has been opened in this test, which is why the name of pack 0 is empty
        // below.
        globals->initializePuzzlePacks();
        for (unsigned pack = 0; pack < 4; ++pack)
            EXPECT_EQ(globals->numberOfSubPacksInPack(pack), 0u);
        EXPECT_EQ(globals->getTotalPuzzles(), 1000u);
        EXPECT_EQ(globals->packFromId(0)->getName(), "");
    }
}

TEST_F(PacksTest, MinimumMovesComeFromTheTableAndAShortTableLeavesZeros)
{
    // The table is 100 bytes longer than pack 0. Its bytes run from 1 to 40 and are never 0, so
    // the 0 expected for puzzle 500 cannot come from the file, whose byte there is 21. Puzzle 499
    // gives 499 % 40 + 1 = 20.
    std::string table0(600, '\0');
    for (int i = 0; i < 600; ++i)
        table0[i] = static_cast<char>(i % 40 + 1);
    resources.write("database/minmoves000.dat", table0);
    // Three bytes for a pack of 300 puzzles: 12, 255 and 3. The middle one would read as -1
    // through a signed char, and puzzle 3 is the first without a byte.
    resources.write("database/minmoves001.dat", std::string("\x0c\xff\x03", 3));
    writeSubPacks({{}, {}, {}, {}});
    loadPacks();

    EXPECT_EQ(globals->minimumMovesForPuzzle(0, 0), 1u);
    EXPECT_EQ(globals->minimumMovesForPuzzle(499, 0), 499u % 40 + 1);
    EXPECT_EQ(globals->minimumMovesForPuzzle(500, 0), 0u) << "bytes beyond the count are ignored";
    EXPECT_EQ(globals->minimumMovesForPuzzle(0, 1), 12u);
    EXPECT_EQ(globals->minimumMovesForPuzzle(1, 1), 255u) << "the bytes are unsigned";
    EXPECT_EQ(globals->minimumMovesForPuzzle(3, 1), 0u);
    EXPECT_EQ(globals->minimumMovesForPuzzle(0, 2), 0u) << "a missing table gives 0";
    EXPECT_EQ(globals->minimumMovesForPuzzle(0, 4), 0u);
}

TEST_F(PacksTest, PackAndSubPackNamesAreAskedWithTheirTextIds)
{
    LabellingHost labelling;
    // This host takes the place of the fixture's, so it must name the same database directory for
    // loadPacks to find the files made there.
    labelling.databasePath = databaseDirectory();
    HostBridge::setShared(&labelling);
    writeSubPacks({{}, {}, {}, {}});
    loadPacks();

    // The text id of a pack is 69 plus its number, so pack 3 asks for 72 even though its default
    // text is empty.
    EXPECT_EQ(globals->packName(0), (localizedString{"69:Beginner", "Beginner"}));
    EXPECT_EQ(globals->packName(1), (localizedString{"70:Intermediate", "Intermediate"}));
    EXPECT_EQ(globals->packName(3), (localizedString{"72:", ""}));
    EXPECT_EQ(globals->packName(4), localizedString{});

    // Sub-pack ids are looked up by exact name: "bonus" in lower case and the unlisted "Expansion
    // 4" both fall to id 0, still with their own name as default text.
    const std::pair<const char*, const char*> subPacks[] = {
        {"Bonus", "74"},       {"Free", "75"},        {"Original", "76"},     {"Expansion 1", "77"},  {"Expansion 2", "78"},
        {"Expansion 3", "79"}, {"Intermediate", "80"}, {"Beginner", "81"},    {"Expansion 4", "0"},   {"bonus", "0"},
    };
    for (const auto& [name, id] : subPacks)
        EXPECT_EQ(globals->getSubPackName(name), (localizedString{std::string(id) + ":" + name, name})) << name;
    // The labelling host is a local object, so the fixture's host must be shared again before it
    // goes out of scope.
    HostBridge::setShared(&host);
}

TEST_F(PacksTest, NoPuzzleOfTheBuiltInPacksIsNew)
{
    writeSubPacks({{}, {}, {}, {}});
    loadPacks();
    for (unsigned pack = 0; pack < 4; ++pack) {
        Pack* found = globals->packFromId(pack);
        // For 500 puzzles the indexes tried are 499, 500 and 501. Only the last counts as new, and
        // no puzzle of the pack reaches it.
        unsigned count = found->getPuzzleCount();
        EXPECT_FALSE(found->isNewPuzzle(count - 1));
        EXPECT_FALSE(found->isNewPuzzle(count)) << "the threshold itself is not new";
        EXPECT_TRUE(found->isNewPuzzle(count + 1));
    }
}

TEST_F(PacksTest, APackNumberOutsideTheFourMakesNoPack)
{
    EXPECT_EQ(Pack::PackWithPackNumber(4, nullptr), nullptr);
    EXPECT_EQ(Pack::PackWithPackNumber(-1, nullptr), nullptr);
    EXPECT_TRUE(logged("ERROR: There is no pack 4."));
}
