/*
 * Checks the files that keep the best moves per puzzle, the ranks and difficulty levels drawn from
 * move counts, the saved version number and the reset of statistics. Records are held in memory by
 * the globals, one file per mode and pack, and reach the disk only after loadStatisticsFromFile
 * has run. Outside a solve a new record is written at once; between beginSolve and commitSolve it
 * waits for the commit. A second group works on the file helpers directly and makes the temporary
 * file, the write or the rename fail, to show that the old file survives.
 */
#include "app/AppGlobals.h"
#include "app/RecordFile.h"
#include "persistence_fixture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The table has no rows because the puzzle counts are built in and these tests use no pack names.
const char* const kPuzzlesSql = "CREATE TABLE packs(pack INTEGER, name TEXT, puzzles INTEGER);";

std::vector<uint32_t> zeros(size_t count)
{
    return std::vector<uint32_t>(count, 0);
}

}  // namespace

class RecordsTest : public PersistenceFixture {
protected:
    // The list and the databases must be in place before the packs are made. Records are
    // deliberately not loaded here, so that a test can put its files down first and choose when
    // loading happens.
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        resources.write("database/subpacks.plist", "<plist version=\"1.0\"><array/></plist>");
        openDatabases(kUsersSchema, kPuzzlesSql);
        globals->initializePuzzlePacks();
    }

    // A second run of the game on the same files: new packs, records loaded from the files.
    void relaunch()
    {
        // The new globals hold nothing from before, so whatever is read afterwards must have come
        // from the files and databases.
        globals = FreshAppGlobals::make();
        globals->initializeDatabase();
        globals->initializePuzzlePacks();
        globals->loadStatisticsFromFile();
    }

    // The puzzle's minimum moves, written as the pack's table before the packs are made.
    void writeMinimum(unsigned pack, unsigned puzzle, uint8_t moves)
    {
        // The table covers the whole pack with 0 for every other puzzle. SetUp has already made
        // the packs, so a test must call initializePuzzlePacks again for the table to be read.
        std::string table(Pack::builtInPuzzleCount(pack), '\0');
        table[puzzle] = static_cast<char>(moves);
        resources.write("database/minmoves00" + std::to_string(pack) + ".dat", table);
    }
};

TEST_F(RecordsTest, RecordsAreSavedToTheirModesFileAndReloaded)
{
    globals->loadStatisticsFromFile();
    EXPECT_FALSE(exists("relax00.mvs")) << "a missing file is not created by loading";
    EXPECT_EQ(globals->movesForPuzzle(17, 0, 0), 0);

    globals->setMovesForPuzzle(17, 0, 0, 23);
    globals->setMovesForPuzzle(499, 0, 1, 31);
    // A negative count is stored as given, and only loading turns it into no record. That is why
    // the file is expected to hold -2 while the relaunched game reads 0.
    globals->setMovesForPuzzle(49, 3, 1, -2);

    std::vector<uint32_t> relax = zeros(500);
    relax[17] = 23;
    EXPECT_EQ(readFile("relax00.mvs"), words(relax)) << "500 records of 4 bytes, little-endian";
    std::vector<uint32_t> challenge = zeros(500);
    challenge[499] = 31;
    EXPECT_EQ(readFile("challenge00.mvs"), words(challenge));
    std::vector<uint32_t> expert = zeros(50);
    expert[49] = static_cast<uint32_t>(-2);
    EXPECT_EQ(readFile("challenge03.mvs"), words(expert));
    // Saving touches the file of the changed mode and pack; the other mode's file for pack 3 is
    // not created along with it.
    EXPECT_FALSE(exists("relax03.mvs"));

    relaunch();
    EXPECT_EQ(globals->movesForPuzzle(17, 0, 0), 23);
    EXPECT_EQ(globals->movesForPuzzle(17, 0, 1), 0);
    EXPECT_EQ(globals->movesForPuzzle(499, 0, 1), 31);
    EXPECT_EQ(globals->movesForPuzzle(49, 3, 1), 0) << "a negative record in a file reads as no record";
    EXPECT_TRUE(logged("challenge03.mvs holds 1 negative records; they read as no record."));
}

TEST_F(RecordsTest, OutOfRangeNumbersNeverTouchARecord)
{
    globals->loadStatisticsFromFile();
    // Puzzle 500 is one past the end of pack 0, and pack 4 does not exist. The first call still
    // saves pack 0, which gives a file of 500 zeros; the second has no pack to save and creates no
    // file.
    globals->setMovesForPuzzle(500, 0, 0, 9);
    globals->setMovesForPuzzle(3, 4, 0, 9);
    EXPECT_EQ(globals->movesForPuzzle(500, 0, 0), 0);
    EXPECT_EQ(globals->movesForPuzzle(3, 4, 0), 0);
    EXPECT_EQ(readFile("relax00.mvs"), words(zeros(500)));
    EXPECT_FALSE(exists("relax04.mvs"));
}

TEST_F(RecordsTest, AShortFileLoadsItsWholeRecordsAndTheNextSaveWritesThemAll)
{
    // 25 records are 100 bytes, and two stray bytes make 102. Loading takes the 25 whole records
    // and leaves the rest at 0. The next save writes 50 records, dropping the stray bytes.
    std::vector<uint32_t> stored(25);
    for (uint32_t i = 0; i < 25; ++i)
        stored[i] = i + 1;
    std::vector<uint8_t> bytes = words(stored);
    bytes.push_back(0x7f);
    bytes.push_back(0x7f);
    writeFile("relax03.mvs", bytes);
    globals->loadStatisticsFromFile();

    EXPECT_EQ(globals->movesForPuzzle(24, 3, 0), 25);
    EXPECT_EQ(globals->movesForPuzzle(25, 3, 0), 0) << "a partial record is not read";
    globals->setMovesForPuzzle(40, 3, 0, 8);
    std::vector<uint32_t> saved = stored;
    saved.resize(50);
    saved[40] = 8;
    EXPECT_EQ(readFile("relax03.mvs"), words(saved));
}

TEST_F(RecordsTest, ALongerFileLoadsOnlyThePacksCount)
{
    // Ten records more than the 50 puzzles of pack 3. They are ignored on loading and gone after
    // the save, which writes 50 * 4 = 200 bytes.
    std::vector<uint32_t> stored(60, 4);
    writeFile("challenge03.mvs", words(stored));
    globals->loadStatisticsFromFile();
    EXPECT_EQ(globals->movesForPuzzle(49, 3, 1), 4);
    EXPECT_EQ(globals->movesForPuzzle(50, 3, 1), 0);
    globals->saveStatisticsToFile();
    EXPECT_EQ(readFile("challenge03.mvs").size(), 200u);
}

TEST_F(RecordsTest, RecordsAreNotSavedBeforeTheyAreLoaded)
{
    writeFile("relax01.mvs", words({5, 6, 7}));
    // Without the load, memory holds no trace of the 5, 6 and 7 in the file, so a save now would
    // replace them with zeros. Both the implicit and the explicit save must therefore do nothing.
    globals->setMovesForPuzzle(0, 1, 0, 2);
    globals->saveStatisticsToFile();
    EXPECT_EQ(readFile("relax01.mvs"), words({5, 6, 7})) << "the stored records are kept";
}

TEST_F(RecordsTest, RanksFollowThePacksSlack)
{
    writeMinimum(1, 4, 12);
    writeMinimum(3, 9, 30);
    writeMinimum(0, 0, 0);
    globals->initializePuzzlePacks();
    struct Case {
        unsigned puzzle, pack, moves;
        int rank;
    };
    // Rank 3 is for the minimum or fewer, rank 2 for up to the pack's slack above it, rank 1 for
    // more. Pack 1 with minimum 12 allows 10 extra, so 22 gives 2 and 23 gives 1. Pack 3 with
    // minimum 30 allows 20. Pack 0, and the pack 7 that does not exist, allow 5 above 0. The
    // largest unsigned count must rank 1 and not pass for a negative one.
    const Case cases[] = {
        {4, 1, 1, 3},  {4, 1, 12, 3},  {4, 1, 13, 2},  {4, 1, 22, 2},  {4, 1, 23, 1}, {4, 1, 1000, 1},
        {9, 3, 30, 3}, {9, 3, 31, 2},  {9, 3, 50, 2},  {9, 3, 51, 1},  {0, 0, 0, 3},  {0, 0, 5, 2},
        {0, 0, 6, 1},  {0, 7, 5, 2},   {0, 7, 6, 1},   {4, 1, static_cast<unsigned>(-1), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(globals->rankForPuzzle(c.puzzle, c.pack, c.moves), c.rank)
            << "puzzle " << c.puzzle << " pack " << c.pack << " moves " << c.moves;
}

TEST_F(RecordsTest, TheStoredRankIsTheBestChallengeCountsRank)
{
    writeMinimum(2, 3, 20);
    globals->initializePuzzlePacks();
    globals->loadStatisticsFromFile();
    // The relax record equals the minimum of 20 and would rank 3 if it were used. The 2 below
    // shows that the rank comes from the record of mode 1, which is 30.
    globals->setMovesForPuzzle(3, 2, 0, 20);
    globals->setMovesForPuzzle(3, 2, 1, 30);
    EXPECT_EQ(globals->rankForPuzzle(3, 2), 2);
    globals->setMovesForPuzzle(3, 2, 1, 36);
    EXPECT_EQ(globals->rankForPuzzle(3, 2), 1);
    EXPECT_EQ(globals->rankForPuzzle(4, 2), 3) << "no record counts 0 moves";
}

TEST_F(RecordsTest, DifficultyLevelsOfTheBestMoves)
{
    // The pairs stand on both sides of each limit: up to 20 is level 0, up to 25 level 1, up to 30
    // level 2, and anything above is level 3.
    const std::pair<unsigned, unsigned> cases[] = {{0, 0}, {20, 0}, {21, 1}, {25, 1}, {26, 2}, {30, 2}, {31, 3}, {255, 3}};
    for (const auto& [moves, level] : cases)
        EXPECT_EQ(AppGlobals::difficultyLevelForBestMoves(moves), level) << moves;
}

TEST_F(RecordsTest, TheSavedVersionIsRaisedOnceToTheCurrentOne)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> stored;  // empty: no file
        uint32_t loaded;
        bool raised;
    };
    // Two bytes are no whole word, so the short file loads as 0. The newer file has a second word
    // that is not read, and it must come through byte for byte because no update is due.
    const Case cases[] = {
        {"no file", {}, 0, true},
        {"a short file", {0x00, 0x09}, 0, true},
        {"an older version", words({0x010008FF}), 0x010008FF, true},
        {"the current version", words({0x01000900}), 0x01000900, false},
        {"a newer version", words({0x02000000, 7}), 0x02000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one directory, so the file left by the previous case has to go before
        // "no file" or a new one is tried.
        fs::remove(writable.file("version.dat"));
        if (!c.stored.empty())
            writeFile("version.dat", c.stored);
        globals->loadSavedGameVersionFromFile();
        EXPECT_EQ(globals->getSavedGameVersion(), c.loaded);
        EXPECT_EQ(globals->updateSavedGameVersion(), c.raised);
        EXPECT_EQ(globals->getSavedGameVersion(), c.raised ? 0x01000900u : c.loaded);
        EXPECT_EQ(readFile("version.dat"), c.raised ? words({0x01000900}) : c.stored);
        // A second call finds the current or a newer version already in memory and has nothing to
        // raise.
        EXPECT_FALSE(globals->updateSavedGameVersion());
    }
}

TEST_F(RecordsTest, TheResetZeroesEveryRecordAndStatisticAndPutsTheProfileBack)
{
    struct Case {
        int hints;
        int hintsAfter;
    };
    // The reset lifts hint points to at least 10 and takes none away: 3 and 9 become 10, while 25
    // stays.
    for (const Case& c : {Case{3, 10}, Case{9, 10}, Case{25, 25}}) {
        SCOPED_TRACE(c.hints);
        // The tables exist already and hold the rows of the previous round, so each table is
        // emptied before its row is inserted again.
        makeDatabase(usersPath(), "DELETE FROM profiles; INSERT INTO profiles VALUES(1, 'Ann', 0, 2, 17, 3, 42, " +
                                      std::to_string(c.hints) + ");"
                                      "DELETE FROM statistics; INSERT INTO statistics VALUES('relax.expert.count', 4);"
                                      "INSERT INTO statistics VALUES('moves.count', 9);");
        writeFile("relax02.mvs", words({4, 5, 6}));
        // Profile, statistics and records must all be loaded from this round's data before the
        // reset, which works on what is in memory and writes it out.
        globals->initializePlayerProfiles();
        globals->initializeStatistics();
        globals->loadStatisticsFromFile();
        globals->setMovesForPuzzle(7, 0, 1, 12);
        globals->resetStatistics();

        for (unsigned pack = 0; pack < 4; ++pack) {
            std::string number = "0" + std::to_string(pack);
            EXPECT_EQ(readFile("relax" + number + ".mvs"), words(zeros(Pack::builtInPuzzleCount(pack))));
            EXPECT_EQ(readFile("challenge" + number + ".mvs"), words(zeros(Pack::builtInPuzzleCount(pack))));
        }
        EXPECT_EQ(globals->movesForPuzzle(7, 0, 1), 0);
        PlayerProfile* profile = globals->currentProfile();
        // The row was stored with mode 0, so the 1 comes from the reset itself.
        EXPECT_EQ(profile->getMode(), 1u);
        EXPECT_EQ(profile->getHintPoint(), c.hintsAfter);
        EXPECT_EQ(usersRows("SELECT mode,pack1,puzzle1,pack2,puzzle2,hintpoint FROM profiles"),
                  (std::vector<std::vector<std::string>>{{"1", "0", "0", "0", "0", std::to_string(c.hintsAfter)}}));
        // Not every row is cleared: relax.expert.count goes to 0, but moves.count keeps its 9.
        EXPECT_EQ(usersRows("SELECT name,value FROM statistics WHERE name IN ('relax.expert.count', 'moves.count')"),
                  (std::vector<std::vector<std::string>>{{"relax.expert.count", "0.0"}, {"moves.count", "9.0"}}));
        EXPECT_EQ(globals->getStatistics()->valueForStat("relax.expert.count"), 0);
    }
}

// Atomic replacement: a failed write keeps the old file.
class RecordFileTest : public PersistenceFixture {};

TEST_F(RecordFileTest, ABlockedTemporaryFileLeavesTheOldFileAsItWas)
{
    std::string path = writeFile("relax00.mvs", words({1, 2, 3}));
    // A directory under the temporary file's name cannot be opened for writing, so the replacement
    // fails before any byte is written. The entry inside also keeps it from being removed as an
    // empty directory.
    fs::create_directories(path + ".tmp/inside");
    const std::vector<uint8_t> replacement = words(zeros(500));
    EXPECT_FALSE(replaceFileAtomically(path, replacement));
    EXPECT_EQ(readFile("relax00.mvs"), words({1, 2, 3}));
    EXPECT_TRUE(logged("RecordFile: cannot create " + path + ".tmp"));
}

TEST_F(RecordFileTest, AWriteThatRunsOutOfSpaceLeavesTheOldFileAndNoTemporaryOne)
{
    std::string path = writeFile("challenge00.mvs", words({9, 8, 7}));
    struct rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit small = previous;
    // Only the soft limit is lowered, since a process may raise that again up to its hard limit.
    // 100 bytes let the temporary file be created but not hold the 2000 bytes of the replacement.
    small.rlim_cur = 100;
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write returns an error instead, and that is the path under test.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool replaced = replaceFileAtomically(path, words(zeros(500)));
    // The limit applies to the whole process, so it and the signal handler are put back before the
    // expectations, which may write output of their own.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(readFile("challenge00.mvs"), words({9, 8, 7}));
    EXPECT_FALSE(exists("challenge00.mvs.tmp"));
    EXPECT_TRUE(logged("RecordFile: cannot write " + path + ".tmp"));
}

TEST_F(RecordFileTest, ARenameThatFailsLeavesNoTemporaryFile)
{
    std::string path = writable.file("version.dat");
    // A file cannot be renamed over a directory, so this fails only in the last step, when the
    // temporary file is already complete and has to be removed again.
    fs::create_directories(path + "/kept");
    EXPECT_FALSE(replaceFileAtomically(path, words({1})));
    EXPECT_TRUE(fs::is_directory(path + "/kept"));
    EXPECT_FALSE(exists("version.dat.tmp"));
    EXPECT_TRUE(logged("RecordFile: cannot replace " + path));
}

TEST_F(RecordFileTest, AReplacementOverwritesALeftoverTemporaryFile)
{
    std::string path = writeFile("relax01.mvs", words({1}));
    // The leftover is 4000 bytes and the new content only 8. Any old bytes that remained would
    // show in the comparison, so the temporary file must be started empty.
    writeFile("relax01.mvs.tmp", std::vector<uint8_t>(4000, 0xee));
    EXPECT_TRUE(replaceFileAtomically(path, words({2, 3})));
    EXPECT_EQ(readFile("relax01.mvs"), words({2, 3}));
    EXPECT_FALSE(exists("relax01.mvs.tmp"));
}

TEST_F(RecordFileTest, TheVersionFileSurvivesAFailedUpdate)
{
    std::string path = writeFile("version.dat", words({0x01000800}));
    // Blocks the temporary file in the same way as above, here beneath the version update.
    fs::create_directories(path + ".tmp/inside");
    globals->loadSavedGameVersionFromFile();
    // The update reports success and raises the version in memory although the file keeps the old
    // one, so the next load would find the old version again.
    EXPECT_TRUE(globals->updateSavedGameVersion()) << "a file that cannot be written is skipped";
    EXPECT_EQ(globals->getSavedGameVersion(), 0x01000900u);
    EXPECT_EQ(readFile("version.dat"), words({0x01000800}));
}

TEST_F(RecordFileTest, RecordsDecodeAsSignedLittleEndianWholeRecords)
{
    // Thirteen bytes: three records and one left over. The third, 00 01 00 80, is 0x80000100 and
    // thus negative as a signed value. The second argument of decodeRecords caps the number of
    // records, and encoding gives back the 12 whole bytes.
    const std::vector<uint8_t> bytes = {0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x00, 0x01, 0x00, 0x80, 0x05};
    EXPECT_EQ(decodeRecords(bytes, 10), (std::vector<int32_t>{1, -1, static_cast<int32_t>(0x80000100)}));
    EXPECT_EQ(decodeRecords(bytes, 2), (std::vector<int32_t>{1, -1}));
    EXPECT_EQ(encodeRecords(decodeRecords(bytes, 10)), std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
    EXPECT_EQ(littleEndianWordAt(bytes, 8), 0x80000100u);
    // Offsets need not be multiples of four: bytes 9 to 12 are 01 00 80 05. From offset 10 only
    // three bytes are left, so there is no word.
    EXPECT_EQ(littleEndianWordAt(bytes, 9), 0x05800001u);
    EXPECT_EQ(littleEndianWordAt(bytes, 10), std::nullopt);
    // Adding 4 to the largest offset would wrap round to 3 and seem to fit, so the bounds check
    // must hold for offsets near the top of the range as well.
    EXPECT_EQ(littleEndianWordAt(bytes, ~uint64_t(0)), std::nullopt);
}

// A solve's record goes out with its statistics: nothing reaches a record file before the commit,
// and the commit brings both.
TEST_F(RecordsTest, ASolvesRecordReachesItsFileOnlyWithTheCommitOfItsRows)
{
    // The row must be there before initializeStatistics reads the table, so that the increase
    // below has a stored value to raise from 0 to 1.
    testing_support::runSql(usersPath(), "INSERT INTO statistics VALUES('challenge.beginner.count', 0)");
    globals->ensureUsersDatabase();
    globals->initializeStatistics();
    globals->loadStatisticsFromFile();
    // From here the record and the statistic are held back together; setMovesForPuzzle changes
    // memory but does not write its file as it does outside a solve.
    globals->beginSolve();
    globals->setMovesForPuzzle(17, 0, 1, 23);
    globals->getStatistics()->increaseValueForStat("challenge.beginner.count", true);
    EXPECT_FALSE(exists("challenge00.mvs")) << "the record waits for the commit";
    EXPECT_EQ(globals->movesForPuzzle(17, 0, 1), 23) << "the game sees it at once";
    globals->commitSolve();
    std::vector<uint32_t> challenge = zeros(500);
    challenge[17] = 23;
    EXPECT_EQ(readFile("challenge00.mvs"), words(challenge));
    EXPECT_EQ(usersRows("SELECT value FROM statistics WHERE name='challenge.beginner.count'"),
              (std::vector<std::vector<std::string>>{{"1.0"}}));
    EXPECT_TRUE(usersRows("SELECT * FROM solve_records").empty()) << "the journal is emptied once the files hold it";
}

// A kill after the commit and before the record files were written leaves the records in the
// users database; the next launch writes them, keeping a better record the file already holds.
TEST_F(RecordsTest, RecordsACommittedSolveKeptFromTheirFilesAreWrittenAtTheNextLaunch)
{
    // The solve_records table is not part of kUsersSchema, so the users database has to be brought
    // up to date before rows can be inserted there.
    globals->ensureUsersDatabase();
    globals->loadStatisticsFromFile();
    // Set outside a solve, so it goes straight into relax00.mvs. It is the better record that the
    // journal's 15 for the same puzzle must not replace.
    globals->setMovesForPuzzle(40, 0, 0, 12);
    // Each row holds mode, pack, puzzle and moves: the first is 23 moves for puzzle 17 of pack 0
    // in mode 1. The rows stand in for a commit whose record files were not written.
    testing_support::runSql(usersPath(), "INSERT INTO solve_records VALUES(1, 0, 17, 23);"
                         "INSERT INTO solve_records VALUES(0, 0, 40, 15);"
                         "INSERT INTO solve_records VALUES(1, 3, 49, 30);");

    relaunch();
    EXPECT_EQ(globals->movesForPuzzle(17, 0, 1), 23);
    EXPECT_EQ(globals->movesForPuzzle(40, 0, 0), 12) << "the better record in the file stays";
    EXPECT_EQ(globals->movesForPuzzle(49, 3, 1), 30);
    std::vector<uint32_t> expert = zeros(50);
    expert[49] = 30;
    EXPECT_EQ(readFile("challenge03.mvs"), words(expert));
    // The journal is emptied once its records are in the files, so a further launch has nothing
    // left to apply.
    EXPECT_TRUE(usersRows("SELECT * FROM solve_records").empty());
}
