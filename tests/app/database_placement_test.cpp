/*
 * Runs placeDatabases on real files in two temporary directories, one standing for the shipped
 * resources and one for the player's data. The puzzles database is replaced whenever it differs
 * from the shipped one, while the users database holds progress and is given up only when it is
 * unusable, and then moved aside, not deleted. Tests call placeDatabases again to stand for later
 * starts and pass a fixed moment wherever the dated name matters. Files are compared byte by byte,
 * and reasons are looked up in the captured log.
 */
#include "app/DatabasePlacement.h"
#include "app/UsersDatabase.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/Sql.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 23 December 2026, 16:45:01 local time.
std::time_t aMoment()
{
    // tm counts years from 1900 and months from 0, so 11 is December. With tm_isdst at -1, mktime
    // works out daylight saving itself, and the local time comes back as the suffix
    // 20261223-164501 in any time zone.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 23;
    local.tm_hour = 16;
    local.tm_min = 45;
    local.tm_sec = 1;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Binary mode keeps the bytes as they are for comparing databases. A file that cannot be opened
// reads as an empty string.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using testing_support::runSql;

// The shipped databases among the resources, and a data directory that starts empty.
class DatabasePlacementTest : public ::testing::Test {
protected:
    // The log sink, resource root and search paths belong to the whole process, so the previous
    // ones are kept for TearDown. The search paths are emptied so that resources are looked up
    // only below the temporary root.
    void SetUp() override
    {
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        engine::FileUtils& files = engine::FileUtils::shared();
        previousRoot_ = files.resourceRoot();
        previousSearchPaths_ = files.searchPaths();
        files.setResourceRoot(resources.path());
        files.setSearchPaths({});
        fs::create_directories(resources.file("database"));
        shipPuzzles("INSERT INTO packs VALUES(0, 'Beginner', 500);");
        runSql(shippedUsers(), "CREATE TABLE config(music INTEGER, sound INTEGER, theme INTEGER);"
                                     "INSERT INTO config VALUES(1, 1, 0);"
                                     "CREATE TABLE profiles(pk INTEGER PRIMARY KEY, name TEXT, hintpoint INTEGER);"
                                     "INSERT INTO profiles VALUES(1, 'Player', 10);");
    }

    // The sink set in SetUp captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    void TearDown() override
    {
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setResourceRoot(previousRoot_);
        files.setSearchPaths(previousSearchPaths_);
        engine::setLogSink(previousSink_);
    }

    void shipPuzzles(const std::string& rows)
    {
        // The old file has to go first, or CREATE TABLE would fail on the table already there.
        // Removing a file that does not exist is no error, which the first call relies on.
        fs::remove(resources.file("database/puzzles.db"));
        runSql(resources.file("database/puzzles.db"),
                     "CREATE TABLE packs(pack INTEGER, name TEXT, puzzles INTEGER);" + rows);
    }
    std::string shippedUsers() const { return resources.file("database/users.db"); }
    std::string installed(const std::string& name) const { return data.file(name); }

    // The files of the data directory whose names start with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const
    {
        // The prefix decides what counts: "users.db" also finds the file itself and its journal,
        // "users.db." only names that go on after the dot. A directory is listed in no fixed
        // order, hence the sort.
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(data.path()))
            if (entry.path().filename().string().starts_with(prefix))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    bool logged(const std::string& part) const
    {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    TempDirectory resources;
    TempDirectory data;
    std::vector<std::string> logLines;

private:
    engine::LogSink previousSink_;
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
};

}  // namespace

TEST_F(DatabasePlacementTest, TheFirstRunInstallsBothAndReportsTheDirectoryWithItsSeparator)
{
    // Given with or without its final separator, the directory comes back with exactly one. The
    // second call is also a second start, and the count below shows that it moves nothing aside.
    EXPECT_EQ(placeDatabases(data.path()), data.path() + "/");
    EXPECT_EQ(placeDatabases(data.path() + "/"), data.path() + "/");
    EXPECT_EQ(readAll(installed("puzzles.db")), readAll(resources.file("database/puzzles.db")));
    EXPECT_EQ(readAll(installed("users.db")), readAll(shippedUsers()));
    EXPECT_EQ(filesStartingWith("users.db").size(), 1u) << "nothing moved aside, no temporary file left";
}

TEST_F(DatabasePlacementTest, TheUsersDatabaseIsNeverOverwritten)
{
    placeDatabases(data.path());
    // Both copies are changed, to 3 and to 99, so the installed file can equal `progress` only if
    // the second start left it alone.
    runSql(installed("users.db"), "UPDATE profiles SET hintpoint=3;");
    std::string progress = readAll(installed("users.db"));
    runSql(shippedUsers(), "UPDATE profiles SET hintpoint=99;");
    placeDatabases(data.path());
    EXPECT_EQ(readAll(installed("users.db")), progress);
}

TEST_F(DatabasePlacementTest, APuzzlesDatabaseThatDiffersFromTheShippedOneIsReplaced)
{
    placeDatabases(data.path());
    shipPuzzles("INSERT INTO packs VALUES(0, 'Beginner', 500), (1, 'Intermediate', 300);");
    placeDatabases(data.path());
    EXPECT_EQ(readAll(installed("puzzles.db")), readAll(resources.file("database/puzzles.db")));

    // The time of writing is compared because the contents would be equal even after a needless
    // copy.
    auto installedAt = fs::last_write_time(installed("puzzles.db"));
    logLines.clear();
    placeDatabases(data.path());
    EXPECT_EQ(fs::last_write_time(installed("puzzles.db")), installedAt) << "an equal copy is left alone";
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DatabasePlacementTest, AnUnusableUsersDatabaseIsMovedAsideUnderADatedNameAndReplaced)
{
    // The first bytes of an SQLite file, and nothing after them.
    static constexpr char kTornHeader[] = "SQLite format 3\0\x10\0\x01\x01";
    // The torn header contains zero bytes, so its length is given explicitly; a plain C string
    // would end at the first one. The 1 taken off is the terminator that sizeof counts.
    const std::pair<const char*, std::string> cases[] = {
        {"not a database", std::string("these are the player's notes, not a database")},
        {"an empty file", std::string()},
        {"a torn SQLite header", std::string(kTornHeader, sizeof kTornHeader - 1)},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        // The cases share one moment, so a file left from the case before would push the next name
        // to a "-2" ending. The names are collected before the first removal, so the directory is
        // not changed while it is being listed.
        for (const std::string& name : filesStartingWith("users.db"))
            fs::remove(data.file(name));
        data.write("users.db", content);
        placeDatabases(data.path(), aMoment());
        EXPECT_EQ(readAll(installed("users.db")), readAll(shippedUsers())) << "a fresh copy is installed";
        ASSERT_EQ(filesStartingWith("users.db."), (std::vector<std::string>{"users.db.broken-20261223-164501"}));
        EXPECT_EQ(readAll(installed("users.db.broken-20261223-164501")), content) << "the old file is kept whole";
    }
    EXPECT_TRUE(logged("is not a usable database"));
}

TEST_F(DatabasePlacementTest, ADatabaseWithoutTablesIsReplacedButOneWithTablesIsKept)
{
    // Creating and dropping a table leaves a valid SQLite file that holds none, unlike an empty
    // file.
    runSql(installed("users.db"), "CREATE TABLE config(sound INTEGER); DROP TABLE config;");
    placeDatabases(data.path(), aMoment());
    EXPECT_EQ(readAll(installed("users.db")), readAll(shippedUsers()));
    EXPECT_EQ(filesStartingWith("users.db.broken-").size(), 1u);

    fs::remove(installed("users.db"));
    // This database has config but no profiles table: a single table of the game is enough for it
    // to be kept.
    runSql(installed("users.db"), "CREATE TABLE config(sound INTEGER); INSERT INTO config VALUES(0);");
    std::string older = readAll(installed("users.db"));
    placeDatabases(data.path(), aMoment());
    EXPECT_EQ(readAll(installed("users.db")), older) << "an older users database keeps its rows";
}

// SQLite deletes the journal of a file it reads as no database; one that it cannot open at all keeps
// its journal, which must not be played into the fresh copy.
TEST_F(DatabasePlacementTest, TheJournalGoesAsideWithItsDatabaseAndNamesDoNotCollide)
{
    // A directory in the place of users.db is something SQLite cannot open at all, so the journal
    // beside it is still there when both are moved.
    fs::create_directories(installed("users.db"));
    data.write("users.db-journal", "the journal of another database");
    placeDatabases(data.path(), aMoment());
    // Given up at the same moment as the directory, so the plain dated name is taken and this file
    // gets "-2". The journal's name carries the dated name of its own database, which keeps the
    // pair together.
    data.write("users.db", "garbage");
    placeDatabases(data.path(), aMoment());
    EXPECT_EQ(filesStartingWith("users.db"),
              (std::vector<std::string>{"users.db", "users.db.broken-20261223-164501",
                                        "users.db.broken-20261223-164501-2",
                                        "users.db.broken-20261223-164501-journal"}));
    EXPECT_TRUE(fs::is_directory(installed("users.db.broken-20261223-164501")));
    EXPECT_EQ(readAll(installed("users.db.broken-20261223-164501-journal")), "the journal of another database");
    EXPECT_EQ(readAll(installed("users.db.broken-20261223-164501-2")), "garbage");
    EXPECT_EQ(readAll(installed("users.db")), readAll(shippedUsers()));
}

TEST_F(DatabasePlacementTest, WithoutShippedFilesNothingIsInstalledAndTheMissingFilesAreLogged)
{
    fs::remove(resources.file("database/puzzles.db"));
    fs::remove(shippedUsers());
    // The directory is reported even though nothing could be installed in it.
    EXPECT_EQ(placeDatabases(data.path()), data.path() + "/");
    EXPECT_FALSE(fs::exists(installed("puzzles.db")));
    EXPECT_FALSE(fs::exists(installed("users.db")));
    EXPECT_TRUE(logged("no shipped puzzles.db"));
    EXPECT_TRUE(logged("no shipped users.db"));
}

TEST_F(DatabasePlacementTest, AFailedInstallLeavesTheInstalledFileAsItWas)
{
    placeDatabases(data.path());
    std::string before = readAll(installed("puzzles.db"));
    shipPuzzles("INSERT INTO packs VALUES(3, 'Expert', 50);");
    // A directory with something in it takes the name of the temporary file, and a plain remove
    // cannot clear it. The copy therefore fails before puzzles.db itself is touched.
    fs::create_directories(installed("puzzles.db.tmp/blocker"));
    placeDatabases(data.path());
    EXPECT_EQ(readAll(installed("puzzles.db")), before);
    EXPECT_TRUE(logged("cannot install"));
}

// Another program holding users.db locked for a moment at the start (a backup, a second look at the
// file) is waited for: the player's database is neither taken for broken nor replaced.
TEST_F(DatabasePlacementTest, AUsersDatabaseLockedForAMomentIsWaitedForAndKept)
{
    runSql(installed("users.db"), "CREATE TABLE config(sound INTEGER); INSERT INTO config VALUES(0);");
    std::string kept = readAll(installed("users.db"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(installed("users.db").c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading the file under SQLite's
    // rollback journal, so placeDatabases meets a busy database.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is let go from a second thread while placeDatabases waits on this one. No ASSERT
    // may stand between here and the join: returning early would destroy a running thread, which
    // ends the process.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    placeDatabases(data.path(), aMoment());
    // Joined before the connection is closed, since the thread still uses it for its COMMIT.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(readAll(installed("users.db")), kept);
    EXPECT_TRUE(filesStartingWith("users.db.broken-").empty());
}

// A lock held past the wait is told apart from damage, so the file is left for the next start.
TEST_F(DatabasePlacementTest, ALockHeldPastTheWaitIsNoDamage)
{
    runSql(installed("users.db"), "CREATE TABLE config(sound INTEGER);");
    sqlite3* other = nullptr;
    // No busy timeout is set on this connection here, and SQLite does not wait by default, so the
    // test need not sit out a long lock.
    sqlite3* impatient = nullptr;
    ASSERT_EQ(sqlite3_open(installed("users.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(installed("users.db").c_str(), &impatient), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::optional<UsersDatabaseProblem> problem = usersDatabaseProblem(impatient);
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->locked) << problem->reason;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // The same connection finds nothing wrong once the lock is gone. The config table has no rows,
    // so a table alone makes the database usable.
    EXPECT_FALSE(usersDatabaseProblem(impatient).has_value());
    sqlite3_close(impatient);
    sqlite3_close(other);
}

// A database of another program, holding none of the game's tables, is given up like a damaged one.
TEST_F(DatabasePlacementTest, ADatabaseWithOnlyOtherTablesIsMovedAsideAndReplaced)
{
    // The file is sound and even has a row, so only the names of its tables can give it away.
    runSql(installed("users.db"), "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine');");
    placeDatabases(data.path(), aMoment());
    EXPECT_EQ(readAll(installed("users.db")), readAll(shippedUsers()));
    EXPECT_EQ(filesStartingWith("users.db.broken-"), (std::vector<std::string>{"users.db.broken-20261223-164501"}));
    EXPECT_TRUE(logged("it holds none of the game's tables"));
}

// Databases given up again and again do not pile up: the newest three stay, each with its journal.
TEST_F(DatabasePlacementTest, OnlyTheNewestThreeDatabasesMovedAsideStay)
{
    // With the one given up below there are five. Two carry the date and time of `aMoment`, so the
    // new one becomes "-3"; those three are the newest and both November files go.
    for (const char* old : {"users.db.broken-20261101-090000", "users.db.broken-20261102-090000",
                            "users.db.broken-20261223-164501", "users.db.broken-20261223-164501-2"})
        data.write(old, "an old broken database");
    // Belongs to the oldest database and must disappear with it; the listing below would show it
    // if it stayed.
    data.write("users.db.broken-20261101-090000-journal", "its journal");
    data.write("users.db", "garbage");
    placeDatabases(data.path(), aMoment());
    EXPECT_EQ(filesStartingWith("users.db."),
              (std::vector<std::string>{"users.db.broken-20261223-164501", "users.db.broken-20261223-164501-2",
                                        "users.db.broken-20261223-164501-3"}));
    EXPECT_EQ(readAll(installed("users.db.broken-20261223-164501-3")), "garbage") << "the one just given up stays";
}
