#include "app/PuzzleSnapshotFile.h"
#include "game/solved_fixture.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace game_testing {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<char>;

// The files of the data directory the game writes in one step through a temporary file beside them.
constexpr const char* kReplacedFiles[] = {"relax00.mvs", "challenge00.mvs", "version.dat", kPuzzleSnapshotName};

// The files of the data directory the game keeps between runs, as they stand before the fault.
const std::map<std::string, Bytes> kKeptFiles = {
    {"relax00.mvs", {0, 0, 0, 0, 14, 0, 0, 0, 9, 0, 0, 0}},
    {"challenge00.mvs", {0, 0, 0, 0, 31, 0, 0, 0, char(0xfe), char(0xff), char(0xff), char(0xff)}},
    {"version.dat", {0, 8, 0, 1}},
};

Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

enum class Fault {
    BlockedTemporaryFiles,  // a directory where the record writer puts its temporary file
    FileSizeLimit,          // every write beyond the second byte of a file fails (EFBIG)
    ReadOnlyDataDirectory,  // the directories turn 0555 under a user without root's file capabilities
};

struct FaultCase {
    const char* name;
    Fault fault;
    unsigned mode;
    const char* logged;     // the record writer's line, before the record file's path
    bool databaseRefused;   // users.db cannot be written either
};

class FaultWritesTest : public SolvedFixture, public testing::WithParamInterface<FaultCase> {
protected:
    static constexpr uid_t kNobody = 65534;

    void TearDown() override
    {
        lift();
        SolvedFixture::TearDown();
    }

    std::vector<std::string> dataDirectories() const { return {writable.path(), databases.path()}; }

    void inject(Fault fault)
    {
        injected_ = fault;
        active_ = true;
        switch (fault) {
        case Fault::BlockedTemporaryFiles:
            for (const char* name : kReplacedFiles)
                fs::create_directories(writable.file(name) + ".tmp/inside");
            break;
        case Fault::FileSizeLimit: {
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit_), 0);
            struct rlimit small = previousLimit_;
            small.rlim_cur = 2;
            previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
            break;
        }
        case Fault::ReadOnlyDataDirectory:
            for (const std::string& directory : dataDirectories())
                ASSERT_EQ(::chmod(directory.c_str(), 0555), 0);
            // Only this thread's file accesses change; -1 reads the id back without setting it.
            setfsuid(kNobody);
            ASSERT_EQ(setfsuid(static_cast<uid_t>(-1)), static_cast<int>(kNobody));
            break;
        }
    }

    void lift()
    {
        if (!active_)
            return;
        active_ = false;
        switch (injected_) {
        case Fault::BlockedTemporaryFiles:
            for (const char* name : kReplacedFiles)
                fs::remove_all(writable.file(name) + ".tmp");
            break;
        case Fault::FileSizeLimit:
            setrlimit(RLIMIT_FSIZE, &previousLimit_);
            std::signal(SIGXFSZ, previousHandler_);
            break;
        case Fault::ReadOnlyDataDirectory:
            setfsuid(0);
            for (const std::string& directory : dataDirectories())
                ::chmod(directory.c_str(), 0700);
            break;
        }
    }

    // Every row of the users database's tables, one string per row.
    std::vector<std::string> usersRows() const
    {
        std::vector<std::string> rows;
        for (const char* table : {"profiles", "statistics", "config"})
            for (const std::vector<std::string>& columns :
                 testing_support::queryRows(databases.file("users.db"), std::string("SELECT * FROM ") + table)) {
                std::string row = table;
                for (const std::string& column : columns)
                    row += "|" + column;
                rows.push_back(row);
            }
        return rows;
    }

    // Drags the blocks one by one a cell each way along their axis until one of them moves.
    bool makeOneMove()
    {
        int before = game->moveCount();
        for (int index = 0; index < game->getPuzzle()->getBlockCount(); ++index) {
            Block* target = block(index);
            if (!target || !target->isVisible())
                continue;
            for (float sign : {1.0f, -1.0f}) {
                engine::Point offset = target->isHorizontal() ? engine::Point(sign * cell(), 0)
                                                              : engine::Point(0, sign * cell());
                drag(target, {offset});
                step(kSnapFrames);
                if (game->moveCount() != before)
                    return true;
            }
        }
        return false;
    }

private:
    Fault injected_ = Fault::BlockedTemporaryFiles;
    bool active_ = false;
    struct rlimit previousLimit_ {};
    void (*previousHandler_)(int) = SIG_DFL;
};

// The solve, the solved dialog, Next and a move on the next puzzle all happen while the game cannot
// write; what it kept from before stays as it was and the record of the solve stays in memory.
TEST_P(FaultWritesTest, ASolveThatCannotBeWrittenKeepsTheOldFilesAndTheGamePlaying)
{
    const FaultCase& c = GetParam();
    for (const auto& [name, bytes] : kKeptFiles)
        std::ofstream(writable.file(name), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    launchInTheme(c.mode, 0);
    ASSERT_EQ(globals()->movesForPuzzle(1, 0, c.mode), c.mode == 1 ? 31 : 14) << "the old records are loaded";
    const std::vector<std::string> rowsBefore = usersRows();

    inject(c.fault);
    solveFirstPuzzle();
    EXPECT_EQ(globals()->movesForPuzzle(0, 0, c.mode), 2) << "the record is kept for the rest of the run";
    globals()->updateSavedGameVersion();
    wait(3);
    auto* dialog = dynamic_cast<SolvedDialog*>(shownDialog());
    ASSERT_NE(dialog, nullptr) << "the solved dialog opens";
    tap(button(dialog, kNext));
    wait(2);
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_EQ(profile()->getCurrentPuzzle(), 1u);
    EXPECT_EQ(game->moveCount(), 0);
    EXPECT_TRUE(game->getButtonMenu()->isTouchEnabled());
    EXPECT_TRUE(makeOneMove()) << "the next puzzle takes moves";
    lift();

    for (const auto& [name, bytes] : kKeptFiles)
        EXPECT_EQ(readBytes(writable.file(name)), bytes) << name << " is untouched";
    for (const fs::directory_entry& entry : fs::directory_iterator(writable.path()))
        EXPECT_TRUE(kKeptFiles.contains(entry.path().filename().string())) << "left behind: " << entry.path();
    EXPECT_FALSE(fs::exists(databases.file("users.db-journal")));
    EXPECT_EQ(usersRow("PRAGMA integrity_check"), "ok");
    if (c.databaseRefused) {
        EXPECT_EQ(usersRows(), rowsBefore) << "the old rows are kept";
        EXPECT_TRUE(logged("ERROR: Failed to write statistic moves.count"));
        EXPECT_TRUE(logged("ERROR: Failed to update profile 1"));
    } else {
        EXPECT_NE(usersRows(), rowsBefore) << "the database takes the solve";
    }
    std::string record = writable.file(c.mode == 1 ? "challenge00.mvs" : "relax00.mvs");
    EXPECT_TRUE(logged(c.logged + record + ".tmp")) << "names the file that was not written";

    // Once the files can be written again, the next save holds the solve that could not be saved.
    globals()->setMovesForPuzzle(2, 0, c.mode, 7);
    Bytes expected = kKeptFiles.at(c.mode == 1 ? "challenge00.mvs" : "relax00.mvs");
    expected[0] = 2;
    expected[8] = 7;
    expected[9] = expected[10] = expected[11] = 0;
    Bytes saved = readBytes(record);
    saved.resize(expected.size());
    EXPECT_EQ(saved, expected);
    profile()->updateDatabase();
    EXPECT_EQ(usersRow(c.mode == 1 ? "SELECT puzzle2 FROM profiles" : "SELECT puzzle1 FROM profiles"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultWritesTest,
    testing::Values(FaultCase{"BlockedTemporaryFile", Fault::BlockedTemporaryFiles, 0, "RecordFile: cannot create ",
                              false},
                    FaultCase{"FileSizeLimit", Fault::FileSizeLimit, 1, "RecordFile: cannot write ", true},
                    FaultCase{"ReadOnlyDataDirectoryRelax", Fault::ReadOnlyDataDirectory, 0,
                              "RecordFile: cannot create ", true},
                    FaultCase{"ReadOnlyDataDirectoryChallenge", Fault::ReadOnlyDataDirectory, 1,
                              "RecordFile: cannot create ", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_testing
