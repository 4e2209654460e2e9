/*
 * Tests Statistics against a real SQLite users database, comparing the values held in memory with
 * the rows stored. Each test creates the table with chosen rows, loads a Statistics object from
 * it, changes values and then reads both sides: valueForStat() for memory, storedValue() for the
 * table. The two may differ on purpose, since an increase reaches the table only on request.
 * Loading also brings an older table up to date by inserting missing rows.
 */
#include "app/Statistics.h"
#include "engine/base/RefPtr.h"
#include "persistence_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using engine::RefPtr;

namespace {

// These four rows and hints.count are the ones that loading adds to an older table.
const std::vector<std::string> kTotals = {"relax.total.count", "challenge.total.count", "relax.total.time",
                                          "challenge.total.time"};

// Every statistic the game keeps.
std::vector<std::string> allNames()
{
    // The list comes to 23 names: 4 totals, 2 modes x 4 packs x 2 counts = 16, and 3 single
    // counts.
    std::vector<std::string> names = kTotals;
    for (const char* mode : {"relax", "challenge"})
        for (const char* pack : {"beginner", "intermediate", "advanced", "expert"}) {
            names.push_back(std::string(mode) + "." + pack + ".count");
            names.push_back(std::string(mode) + "." + pack + ".last.count");
        }
    names.push_back("puzzlemaster.count");
    names.push_back("moves.count");
    names.push_back("hints.count");
    return names;
}

// SQL inserting a row for every name, each with the value given or 0.
std::string rowsFor(const std::vector<std::string>& names, const std::map<std::string, double>& values = {})
{
    std::string sql;
    for (const std::string& name : names) {
        auto found = values.find(name);
        // std::to_string writes six decimals, so 12 goes in as 12.000000; the values used here
        // lose nothing by that.
        sql += "INSERT INTO statistics VALUES('" + name + "', " +
               std::to_string(found == values.end() ? 0.0 : found->second) + ");";
    }
    return sql;
}

}  // namespace

class StatisticsTest : public PersistenceFixture {
protected:
    RefPtr<Statistics> loadStatistics()
    {
        RefPtr<Statistics> statistics = Statistics::create();
        // An EXPECT is used because ASSERT macros cannot stand in a function that returns a value.
        // Loading is expected to succeed even when the table is absent.
        EXPECT_TRUE(statistics->initWithDatabase(globals->getUsersDb()));
        return statistics;
    }

    double storedValue(const std::string& name) const
    {
        auto rows = usersRows("SELECT value FROM statistics WHERE name='" + name + "'");
        // -1 stands for no row, or more than one, and so differs from a stored 0. It works as a
        // marker because no test stores a negative value.
        return rows.size() == 1 ? std::stod(rows[0][0]) : -1;
    }
};

TEST_F(StatisticsTest, AnOlderTableGainsTheFourTotalsAndTheHintCount)
{
    // The older table has 18 of the 23 names, and loading must add the other five without touching
    // the 12 already stored.
    std::vector<std::string> older;
    for (const std::string& name : allNames())
        if (name.find(".total.") == std::string::npos && name != "hints.count")
            older.push_back(name);
    openDatabases(std::string(kUsersSchema) + rowsFor(older, {{"relax.beginner.count", 12}}));
    RefPtr<Statistics> statistics = loadStatistics();

    EXPECT_EQ(linesStartingWith({"Preparing statement", "Updating", "Update schema error"}),
              (std::vector<std::string>{"Preparing statement...", "Updating relax.total.count...",
                                        "Updating challenge.total.count...", "Updating relax.total.time...",
                                        "Updating challenge.total.time...", "Updating hints.count..."}));
    std::vector<std::string> inserted = kTotals;
    inserted.push_back("hints.count");
    for (const std::string& total : inserted) {
        // Both sides are checked, since a new row must be in the table and also known to the
        // object that inserted it.
        EXPECT_EQ(storedValue(total), 0) << total;
        EXPECT_EQ(statistics->valueForStat(total), 0) << total;
    }
    EXPECT_EQ(statistics->valueForStat("relax.beginner.count"), 12);

    // A second load finds all rows present, so it must log no update and leave the count at 23.
    logLines.clear();
    loadStatistics();
    EXPECT_EQ(linesStartingWith({"Updating"}), std::vector<std::string>{}) << "the totals are inserted once";
    EXPECT_EQ(usersRows("SELECT COUNT(*) FROM statistics"), (std::vector<std::vector<std::string>>{{"23"}}));
}

TEST_F(StatisticsTest, EveryStatisticIsWrittenAndReadBack)
{
    openDatabases(std::string(kUsersSchema) + rowsFor(allNames()));
    RefPtr<Statistics> statistics = loadStatistics();
    std::vector<std::string> names = allNames();
    // Values run from 1.5 to 23.5, all different, so a mixed-up name or a fraction cut off shows
    // up. Halves are exact in a double, which allows plain equality below.
    for (size_t i = 0; i < names.size(); ++i)
        statistics->setValue(1.5 + double(i), names[i]);

    // A second object has to take its values from the table, not from the first object's memory.
    RefPtr<Statistics> reloaded = loadStatistics();
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(storedValue(names[i]), 1.5 + double(i)) << names[i];
        EXPECT_EQ(reloaded->valueForStat(names[i]), 1.5 + double(i)) << names[i];
    }
}

TEST_F(StatisticsTest, IncreasesAreWrittenOnlyWhenAsked)
{
    openDatabases(std::string(kUsersSchema) + rowsFor(allNames(), {{"moves.count", 40}, {"puzzlemaster.count", 2}}));
    RefPtr<Statistics> statistics = loadStatistics();

    statistics->increaseValueForStat("moves.count");
    statistics->increaseValueForStat("moves.count");
    EXPECT_EQ(statistics->valueForStat("moves.count"), 42);
    // Memory has gone from 40 to 42 while the row still holds the value it was created with.
    EXPECT_EQ(storedValue("moves.count"), 40) << "moves are counted in memory until a puzzle is solved";

    statistics->increaseValueForStat("puzzlemaster.count", true);
    EXPECT_EQ(storedValue("puzzlemaster.count"), 3);
    // Passing false behaves like leaving the argument out: the row stays at the 3 written by the
    // call before.
    statistics->increaseValueForStat("puzzlemaster.count", false);
    EXPECT_EQ(storedValue("puzzlemaster.count"), 3);

    // Writes the current value of one statistic, bringing both earlier increases to the table at
    // once.
    statistics->updateStatWithName("moves.count");
    EXPECT_EQ(storedValue("moves.count"), 42);
}

TEST_F(StatisticsTest, AnUnknownNameReadsZeroAndWritesNoRow)
{
    openDatabases(std::string(kUsersSchema) + rowsFor(kTotals));
    RefPtr<Statistics> statistics = loadStatistics();
    EXPECT_EQ(statistics->valueForStat("no.such.count"), 0);
    // The value is kept in memory under the new name, but no row is inserted for it, so it would
    // be gone after a reload.
    statistics->setValue(5, "no.such.count");
    EXPECT_EQ(statistics->valueForStat("no.such.count"), 5);
    EXPECT_EQ(storedValue("no.such.count"), -1);
}

TEST_F(StatisticsTest, WithoutATableNothingIsInsertedAndEveryValueReadsZero)
{
    // This is a valid database without a statistics table. Loading must then skip the inserts, and
    // setting a value must not create the table.
    openDatabases("CREATE TABLE config(music INTEGER);");
    RefPtr<Statistics> statistics = loadStatistics();
    statistics->setValue(3, "relax.total.count");
    EXPECT_FALSE(logged("Preparing statement..."));
    EXPECT_EQ(statistics->valueForStat("relax.beginner.count"), 0);
    EXPECT_EQ(usersRows("SELECT name FROM sqlite_master WHERE name='statistics'").size(), 0u);
}

TEST_F(StatisticsTest, TheResetZeroesEveryStatisticButTheMoves)
{
    std::map<std::string, double> values;
    for (const std::string& name : allNames())
        values[name] = 7;
    openDatabases(std::string(kUsersSchema) + rowsFor(allNames(), values));
    RefPtr<Statistics> statistics = loadStatistics();
    // Puts memory at 8 and the row at 7, so the checks can tell that the reset neither clears the
    // moves nor writes them out.
    statistics->increaseValueForStat("moves.count");
    statistics->resetStats();

    for (const std::string& name : allNames()) {
        double expected = name == "moves.count" ? 7 : 0;
        EXPECT_EQ(storedValue(name), expected) << name;
        EXPECT_EQ(statistics->valueForStat(name), name == "moves.count" ? 8 : 0) << name;
    }
}
