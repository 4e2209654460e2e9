/*
 * Proves that verifyPuzzleSet reports a broken rule and nothing beside it. Before each test the
 * fixture writes a small correct puzzle set into a directory of its own; a parameterised case then
 * damages that set through its Breakage and compares the names of the broken rules with the
 * expected set. The Breakage builders only store what to change and act when the test calls them,
 * after SetUp has written the files. Two further tests cover the undamaged set and missing files.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"
#include "support/Sql.h"
#include "support/TempDirectory.h"
#include "tools/generate/PuzzleFilesWriter.h"
#include "tools/generate/SubPackPlan.h"
#include "tools/verify/PuzzleSetVerifier.h"
#include "tools/verify/VerifyRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace rule = tools::verify_rule;

// A small set that keeps every rule: three puzzles in pack 0 and one in each other pack.
constexpr std::array<int, tools::kPackCount> kCounts = {3, 1, 1, 1};

struct FixturePuzzle {
    int pack;
    // The fewest moves that solve the board, which the verifier works out again. In the first
    // entry the block of length 3 in column 4 slides from rows 2-4 to rows 3-5 and the red block
    // then leaves along row 2, so the number is 2.
    int moves;
    // Blocks of five numbers: column, row, 1 for horizontal, 1 for the red block, length. Each
    // block ends in a space, the last one too, and a board without that space breaks
    // kBoardStrings.
    const char* board;
};

// Entries of a pack stand in the order of their puzzle numbers, as SetUp appends them one by one.
// The number per pack must match kCounts, and moves must not fall within a pack: 2, 3, 4 in pack
// 0.
const std::vector<FixturePuzzle> kFixturePuzzles = {
    {0, 2, "0,2,1,1,2 4,2,0,0,3 "},
    {0, 3, "0,2,1,1,2 2,2,0,0,3 1,5,1,0,2 "},
    {0, 4, "5,0,0,0,3 0,2,1,1,2 4,3,1,0,2 3,4,1,0,3 "},
    {1, 21, "0,0,1,0,3 4,0,0,0,2 5,1,0,0,2 0,2,0,0,2 1,2,0,0,2 2,2,1,1,2 4,2,0,0,2 2,3,0,0,2 3,4,1,0,2 "},
    {2, 26, "2,1,0,0,2 3,1,0,0,3 4,1,1,0,2 0,2,1,1,2 4,2,0,0,2 5,2,0,0,2 0,3,0,0,2 1,4,1,0,3 4,4,0,0,2 2,5,1,0,2 "},
    {3, 31,
        "0,0,0,0,2 3,0,1,0,2 5,0,0,0,2 4,1,0,0,2 0,2,0,0,3 2,2,1,1,2 5,2,0,0,2 2,3,0,0,3 3,3,1,0,2 3,4,0,0,2 "
        "4,4,1,0,2 0,5,1,0,2 "},
};

using Breakage = std::function<void(const TempDirectory&)>;

// Damages puzzles.db alone, so a changed minmove no longer agrees with the pack's minmoves file.
// The PuzzleOfAnotherPack case shows this: minmove becomes 4 while the table still holds 21, which
// breaks kMinimumMoveTables besides kPackBands.
Breakage puzzlesSql(const std::string& statements)
{
    // Captured by value, since the argument is often a temporary that is gone by the time the test
    // runs the lambda.
    return [statements](const TempDirectory& directory) {
        testing_support::runSql(directory.file("puzzles.db"), statements);
    };
}

Breakage usersSql(const std::string& statements)
{
    return [statements](const TempDirectory& directory) {
        testing_support::runSql(directory.file("users.db"), statements);
    };
}

// Gives pack 0 puzzle `number` another board and minmove, in puzzles.db and minmoves000.dat alike.
Breakage beginnerPuzzle(int number, const std::string& board, int moves)
{
    // Both places get the same number, so that a case breaks the rule it is about and not
    // kMinimumMoveTables as well.
    return [=](const TempDirectory& directory) {
        testing_support::runSql(directory.file("puzzles.db"),
            "UPDATE puzzles SET board = '" + board + "', minmove = " + std::to_string(moves)
                + " WHERE pack = 0 AND puzzle = " + std::to_string(number));
        // Opening for reading and writing keeps the other bytes; an output stream alone would
        // empty the file. The table has one byte per puzzle at the offset of its number, so puzzle
        // 2 is the third byte.
        std::fstream table(directory.file("minmoves000.dat"), std::ios::in | std::ios::out | std::ios::binary);
        table.seekp(number);
        table.put(static_cast<char>(moves));
    };
}

Breakage minimumMoves(const std::string& bytes)
{
    // Replaces the whole table, length included. The correct bytes are 2, 3, 4, so 2, 3, 5
    // disagrees on the last puzzle and 2, 3 leaves it out.
    return [bytes](const TempDirectory& directory) {
        std::ofstream(directory.file("minmoves000.dat"), std::ios::binary | std::ios::trunc) << bytes;
    };
}

Breakage subPacks(const tools::SubPackPlan& plan)
{
    return [plan](const TempDirectory& directory) {
        std::string error;
        // writeSubPackList has to accept plans that are wrong on purpose. ASSERT_TRUE leaves only
        // this lambda when it fails, so the test body would still go on to verify the set.
        ASSERT_TRUE(tools::writeSubPackList(plan, directory.file("subpacks.plist"), error)) << error;
    };
}

// A range names its first and last puzzle, both included. Pack 0 has puzzles 0 to 2, so ranges 0-0
// and 2-2 miss puzzle 1, while 0-1 and 1-2 hold it twice. The other packs keep their planned
// ranges.
tools::SubPackPlan planWithPackZero(std::vector<tools::SubPackRange> packZero)
{
    tools::SubPackPlan plan = tools::planSubPacks(kCounts);
    plan[0] = std::move(packZero);
    return plan;
}

Breakage subPackStartText(const std::string& start)
{
    return [start](const TempDirectory& directory) {
        std::optional<engine::PlistValue> list = engine::readPropertyList(directory.file("subpacks.plist"));
        ASSERT_TRUE(list);
        // A SubPackRange takes its start as a number, so text that is no number can only get into
        // the file by editing the list after it was written.
        list->mutableArray()[1].mutableArray()[0].mutableDictionary()["start"] = engine::PlistValue::string(start);
        ASSERT_TRUE(engine::writePropertyListFile(*list, directory.file("subpacks.plist")));
    };
}

struct BrokenRuleCase {
    const char* name;
    Breakage breakage;
    // Every rule the report must name, and no other.
    std::set<std::string> rules;
    // Cases that give no rule set of their own are judged by the one the fixture keeps.
    // ExpertShortOfTheTop changes no file and instead brings rules that the untouched fixture
    // fails.
    tools::PuzzleSetRules setRules = tools::PuzzleSetRules::withCounts(kCounts);
};

// googletest finds this by argument type when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const BrokenRuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// SetUp must not call GetParam, because the TEST_F tests below share this fixture and have no
// parameter.
class VerifyRulesTest : public ::testing::TestWithParam<BrokenRuleCase> {
protected:
    void SetUp() override
    {
        previousSink_ = engine::setLogSink([](const std::string&) {});
        tools::PackPuzzles packs;
        for (const FixturePuzzle& puzzle : kFixturePuzzles) {
            std::string reason;
            tools::Candidate candidate;
            candidate.blocks = tools::blocksOfBoardString(puzzle.board, reason).value();
            candidate.moves = puzzle.moves;
            packs[static_cast<size_t>(puzzle.pack)].push_back(candidate);
        }
        std::string error;
        ASSERT_TRUE(tools::writePuzzleFiles(packs, tools::planSubPacks(kCounts), directory.path(), error)) << error;
        ASSERT_TRUE(tools::writeUsersDatabase(directory.file("users.db"), error)) << error;
    }

    void TearDown() override
    {
        engine::AutoreleasePool::shared().drain();
        engine::setLogSink(previousSink_);
    }

    static std::set<std::string> brokenRules(const tools::VerifyReport& report)
    {
        std::set<std::string> broken;
        // passed() can turn false for a rule that is missing from this list, but the comparison
        // would not show its name. A new rule has to be added here too.
        for (const char* name : {rule::kPuzzleDatabase, rule::kBoardStrings, rule::kLegalPositions, rule::kMinimumMoves,
                 rule::kPackBands, rule::kPackOrder, rule::kGentleStart, rule::kExpertReach, rule::kEveryBlockMatters,
                 rule::kDistinctClasses, rule::kNearCopies, rule::kMinimumMoveTables, rule::kSubPacks,
                 rule::kUsersDatabase}) {
            if (report.broke(name))
                broken.insert(name);
        }
        return broken;
    }

    TempDirectory directory;

private:
    engine::LogSink previousSink_;
};

TEST_F(VerifyRulesTest, TheFixtureKeepsEveryRule)
{
    tools::VerifyReport report = tools::verifyPuzzleSet(directory.path(), tools::PuzzleSetRules::withCounts(kCounts));
    EXPECT_TRUE(report.passed()) << report.text();
    EXPECT_NE(report.text().find("hardest: pack 3 puzzle 0, 31 moves"), std::string::npos) << report.text();
}

TEST_P(VerifyRulesTest, ReportsTheBrokenRule)
{
    const BrokenRuleCase& c = GetParam();
    c.breakage(directory);
    tools::VerifyReport report = tools::verifyPuzzleSet(directory.path(), c.setRules);
    EXPECT_FALSE(report.passed());
    EXPECT_EQ(brokenRules(report), c.rules) << report.text();
}

// The 3-move puzzle of pack 0 with its horizontal block made longer: one block edit away.
constexpr const char* kNearCopyOfPuzzleOne = "0,2,1,1,2 2,2,0,0,3 0,5,1,0,3 ";
// Pack 0 puzzle 0 with the red block one cell on: a position reachable from it.
constexpr const char* kPuzzleZeroMoved = "1,2,1,1,2 4,2,0,0,3 ";
// Three moves with four blocks: too many blocks for the first puzzle.
constexpr const char* kHeavyOpening = "1,1,1,0,2 0,2,1,1,2 2,2,0,0,2 2,4,1,0,2 ";

// A board has to keep the rules its case is not about. Pack 0 has 2, 3 and 4 moves: giving puzzle
// 2 the number 2 breaks the order, but giving it to puzzle 1 does not, since 2, 2, 4 never falls.
// A position reachable from another puzzle also counts as a near copy, hence two rules there.
// MinmoveIsNotTheMinimum keeps the fixture's own 4-move board and claims 5.
INSTANTIATE_TEST_SUITE_P(Cases, VerifyRulesTest,
    ::testing::Values(BrokenRuleCase {"BoardWithoutItsLastSpace",
                          beginnerPuzzle(2, "5,0,0,0,3 0,2,1,1,2 4,3,1,0,2 3,4,1,0,3", 4), {rule::kBoardStrings}},
        BrokenRuleCase {"BoardNumberOutOfItsField", beginnerPuzzle(2, "5,0,0,0,3 0,2,1,1,2 4,3,1,0,2 3,20,1,0,3 ", 4),
            {rule::kBoardStrings}},
        BrokenRuleCase {"BlocksOverlap", beginnerPuzzle(2, "0,2,1,1,2 1,1,0,0,3 ", 4), {rule::kLegalPositions}},
        BrokenRuleCase {"BlockLeavesTheBoard", beginnerPuzzle(2, "0,2,1,1,2 5,4,0,0,3 ", 4), {rule::kLegalPositions}},
        BrokenRuleCase {"BlockOfLengthFour", beginnerPuzzle(2, "0,2,1,1,2 0,0,1,0,0 ", 4), {rule::kLegalPositions}},
        BrokenRuleCase {"RedBlockOutOfItsRow", beginnerPuzzle(2, "0,3,1,1,2 4,2,0,0,3 ", 4), {rule::kLegalPositions}},
        BrokenRuleCase {"RedBlockAtTheExit", beginnerPuzzle(2, "4,2,1,1,2 ", 4), {rule::kLegalPositions}},
        BrokenRuleCase {"TwoRedBlocks", beginnerPuzzle(2, "0,2,1,1,2 0,0,1,1,2 ", 4), {rule::kLegalPositions}},
        BrokenRuleCase {
            "SecondHorizontalBlockInTheRedRow", beginnerPuzzle(2, "0,2,1,1,2 3,2,1,0,2 ", 4), {rule::kLegalPositions}},
        BrokenRuleCase {"Unsolvable", beginnerPuzzle(2, "0,2,1,1,2 4,0,0,0,3 4,3,0,0,3 ", 4), {rule::kLegalPositions}},
        BrokenRuleCase {"MinmoveIsNotTheMinimum", beginnerPuzzle(2, "5,0,0,0,3 0,2,1,1,2 4,3,1,0,2 3,4,1,0,3 ", 5),
            {rule::kMinimumMoves}},
        BrokenRuleCase {"PuzzleOfAnotherPack",
            puzzlesSql("UPDATE puzzles SET board = '2,1,0,0,2 0,2,1,1,2 3,2,0,0,2 5,2,0,0,2 ', minmove = 4"
                       " WHERE pack = 1"),
            {rule::kPackBands, rule::kMinimumMoveTables}},
        BrokenRuleCase {"PackOutOfOrder", beginnerPuzzle(2, "0,2,1,1,2 3,2,0,0,2 ", 2), {rule::kPackOrder}},
        BrokenRuleCase {"HeavyFirstPuzzle", beginnerPuzzle(0, kHeavyOpening, 3), {rule::kGentleStart}},
        BrokenRuleCase {"ExpertShortOfTheTop", [](const TempDirectory&) {}, {rule::kExpertReach},
            tools::PuzzleSetRules {kCounts, 47, 40, 1}},
        BrokenRuleCase {"IdleBlock", beginnerPuzzle(2, "5,0,0,0,3 0,2,1,1,2 4,3,1,0,2 3,4,1,0,3 0,5,1,0,2 ", 4),
            {rule::kEveryBlockMatters}},
        BrokenRuleCase {"ReachableFromAnother", beginnerPuzzle(1, kPuzzleZeroMoved, 2),
            {rule::kDistinctClasses, rule::kNearCopies}},
        BrokenRuleCase {"NearCopy", beginnerPuzzle(2, kNearCopyOfPuzzleOne, 3), {rule::kNearCopies}},
        BrokenRuleCase {
            "PackNamedOtherwise", puzzlesSql("UPDATE packs SET name = 'Easy' WHERE pack = 0"), {rule::kPuzzleDatabase}},
        BrokenRuleCase {
            "PackCountOtherwise", puzzlesSql("UPDATE packs SET puzzles = 500 WHERE pack = 0"), {rule::kPuzzleDatabase}},
        BrokenRuleCase {"GapInTheNumbers", puzzlesSql("UPDATE puzzles SET puzzle = 7 WHERE pack = 0 AND puzzle = 2"),
            {rule::kPuzzleDatabase}},
        BrokenRuleCase {"PuzzleOfNoPack", puzzlesSql("INSERT INTO puzzles VALUES(4, 0, 2, '0,2,1,1,2 3,2,0,0,2 ')"),
            {rule::kPuzzleDatabase}},
        BrokenRuleCase {"MinmoveAsText", puzzlesSql("UPDATE puzzles SET minmove = '21 moves' WHERE pack = 1"),
            {rule::kPuzzleDatabase}},
        BrokenRuleCase {
            "NoIndexForTheLookup", puzzlesSql("DROP INDEX puzzles_by_pack_and_puzzle"), {rule::kPuzzleDatabase}},
        BrokenRuleCase {
            "MinimumMovesTableDisagrees", minimumMoves(std::string("\x02\x03\x05", 3)), {rule::kMinimumMoveTables}},
        BrokenRuleCase {"MinimumMovesTableShort", minimumMoves(std::string("\x02\x03", 2)), {rule::kMinimumMoveTables}},
        BrokenRuleCase {"SubPackWithoutATextId", subPacks(planWithPackZero({{"Deluxe", 0, 2}})), {rule::kSubPacks}},
        BrokenRuleCase {
            "SubPacksWithAGap", subPacks(planWithPackZero({{"Free", 0, 0}, {"Original", 2, 2}})), {rule::kSubPacks}},
        BrokenRuleCase {
            "SubPacksOverlap", subPacks(planWithPackZero({{"Free", 0, 1}, {"Original", 1, 2}})), {rule::kSubPacks}},
        BrokenRuleCase {"SubPacksShortOfThePack", subPacks(planWithPackZero({{"Free", 0, 0}, {"Original", 1, 1}})),
            {rule::kSubPacks}},
        BrokenRuleCase {"EveryPackOneSubPack", subPacks(planWithPackZero({{"Free", 0, 2}})), {rule::kSubPacks}},
        BrokenRuleCase {"SubPackStartNotANumber", subPackStartText("zero"), {rule::kSubPacks}},
        BrokenRuleCase {
            "StatisticMissing", usersSql("DELETE FROM statistics WHERE name = 'moves.count'"), {rule::kUsersDatabase}},
        BrokenRuleCase {"StatisticTwice", usersSql("INSERT INTO statistics VALUES('puzzlemaster.count', 0)"),
            {rule::kUsersDatabase}},
        BrokenRuleCase {"StatisticNotZero", usersSql("UPDATE statistics SET value = 3 WHERE name = 'relax.total.time'"),
            {rule::kUsersDatabase}},
        BrokenRuleCase {"UnknownStatistic", usersSql("INSERT INTO statistics VALUES('relax.bonus.count', 0)"),
            {rule::kUsersDatabase}},
        BrokenRuleCase {"ConfigRowDiffers", usersSql("UPDATE config SET theme = 2"), {rule::kUsersDatabase}},
        BrokenRuleCase {
            "TwoConfigRows", usersSql("INSERT INTO config VALUES(1, 1, 0, 1, 1, 3)"), {rule::kUsersDatabase}},
        BrokenRuleCase {
            "ProfileWithoutHintPoints", usersSql("UPDATE profiles SET hintpoint = 0"), {rule::kUsersDatabase}},
        BrokenRuleCase {"OlderConfigSchema",
            usersSql("DROP TABLE config; CREATE TABLE config(music INTEGER, sound INTEGER, theme INTEGER,"
                     " tutorial_hint INTEGER, tutorial_undo INTEGER, theme_count INTEGER);"
                     "INSERT INTO config VALUES(1, 1, 0, 1, 1, 3)"),
            {rule::kUsersDatabase}},
        BrokenRuleCase {"ExtraTable", usersSql("CREATE TABLE notes(text TEXT)"), {rule::kUsersDatabase}}),
    [](const ::testing::TestParamInfo<BrokenRuleCase>& info) { return std::string(info.param.name); });

TEST_F(VerifyRulesTest, MissingFilesAreReportedAsSuch)
{
    for (const char* name : {"puzzles.db", "users.db", "subpacks.plist", "minmoves002.dat"})
        std::filesystem::remove(directory.file(name));
    tools::VerifyReport report = tools::verifyPuzzleSet(directory.path(), tools::PuzzleSetRules::withCounts(kCounts));
    // Rules about boards are not expected here, although no board can be read. The parentheses
    // keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(brokenRules(report),
        (std::set<std::string> {
            rule::kPuzzleDatabase, rule::kMinimumMoveTables, rule::kSubPacks, rule::kUsersDatabase}))
        << report.text();
}

}  // namespace
