/*
 * Checks how the older save files game.sav and game.cfg are decoded and moved into the users
 * database. The first two tests call the parsers directly on bytes; the others write files into
 * the writable folder, run the import through AppGlobals and read the rows back with SQL. The full
 * import writes the values first and renames the file to its .ubk130 name afterwards, so a failure
 * in between leaves the file for another try. Files that reach no database on disk, or are too
 * large, must stay where they are.
 */
#include "app/AppGlobals.h"
#include "app/LegacyImport.h"
#include "persistence_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// The numbers are distinct where it helps, so a changed row shows which column was touched. The
// name, the hint points, the tutorial flags and the theme count have no place in the old files and
// must survive an import.
const std::string kUsersWithRows = std::string(kUsersSchema) +
                                   "INSERT INTO config VALUES(1, 1, 2, 0, 0, 3);"
                                   "INSERT INTO profiles VALUES(1, 'Ann', 0, 3, 33, 2, 22, 5);";

// "game.sav" words: mode, Relax pack, Challenge pack, then the puzzles of each pack.
std::vector<uint32_t> saveWords(uint32_t mode, uint32_t relaxPack, uint32_t challengePack, size_t puzzleWords)
{
    // After these three words the puzzles alternate by pack: Relax pack p is at word 3 + 2p and
    // Challenge pack p at word 4 + 2p. With values counting from 100, Relax pack 2 reads word 7,
    // which is 104, and Challenge pack 3 reads word 10, which is 107.
    std::vector<uint32_t> values = {mode, relaxPack, challengePack};
    for (size_t i = 0; i < puzzleWords; ++i)
        values.push_back(static_cast<uint32_t>(100 + i));
    return values;
}

}  // namespace

TEST(LegacySaveFormat, PositionsAreReadByTheStoredPacksAndOutOfRangeValuesAreZero)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> words;
        size_t cutTo;  // bytes kept; 0 keeps all
        LegacySave expected;
    };
    // Grows the list with zeros when the index lies past its end and never shortens it. Setting
    // word 18 of an 11-word save makes 19 words, with zeros in between.
    auto with = [](std::vector<uint32_t> values, size_t index, uint32_t value) {
        values.resize(std::max(values.size(), index + 1));
        values[index] = value;
        return values;
    };
    // A position is looked up with the pack as stored, even when that pack is out of range and
    // comes back as 0: Challenge pack 7 still reads word 18. Puzzles up to 599 are accepted and
    // 600 becomes 0. A word cut short counts as missing, so 19 bytes lose the fifth word. For the
    // largest pack the 5 and 6 must not be taken as the puzzles of pack 0.
    const Case cases[] = {
        {"the 20-byte example", {1, 0, 0, 17, 42}, 0, {1, 0, 17, 0, 42}},
        {"packs select their words", saveWords(0, 2, 3, 8), 0, {0, 2, 104, 3, 107}},
        {"a Challenge pack of 7", with(saveWords(1, 1, 7, 8), 18, 77), 0, {1, 1, 102, 0, 77}},
        {"its word beyond a 72-byte file", with(saveWords(1, 1, 7, 8), 17, 5), 0, {1, 1, 102, 0, 0}},
        {"a puzzle of 600", with(saveWords(0, 0, 0, 2), 3, 600), 0, {0, 0, 0, 0, 101}},
        {"a puzzle of 599", with(saveWords(0, 0, 0, 2), 4, 599), 0, {0, 0, 100, 0, 599}},
        {"a mode of 2", {2, 0, 0, 5, 6}, 0, {0, 0, 5, 0, 6}},
        {"a cut last word", {1, 0, 0, 17, 42}, 19, {1, 0, 17, 0, 0}},
        {"only the mode", {1}, 0, {1, 0, 0, 0, 0}},
        {"one byte", {1}, 1, {0, 0, 0, 0, 0}},
        {"the largest pack", {1, 0xffffffff, 0xffffffff, 5, 6}, 0, {1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        // Words are stored with the lowest byte first: 42 becomes 2a 00 00 00.
        for (uint32_t value : c.words)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<uint8_t>(value >> shift));
        // The cut is made in bytes after encoding, so a case can end in the middle of a word.
        if (c.cutTo)
            bytes.resize(c.cutTo);
        LegacySave save = parseLegacySave(bytes);
        EXPECT_EQ(save.mode, c.expected.mode) << c.name;
        EXPECT_EQ(save.relaxPack, c.expected.relaxPack) << c.name;
        EXPECT_EQ(save.relaxPuzzle, c.expected.relaxPuzzle) << c.name;
        EXPECT_EQ(save.challengePack, c.expected.challengePack) << c.name;
        EXPECT_EQ(save.challengePuzzle, c.expected.challengePuzzle) << c.name;
    }
}

TEST(LegacyConfigFormat, MissingBytesAreZero)
{
    struct Case {
        std::vector<uint8_t> bytes;
        uint8_t music, sound, theme;
    };
    // Byte 0 is music, byte 1 sound and byte 3 the theme. Byte 2 is skipped, which the 9 makes
    // visible, and bytes after the fourth are ignored.
    const Case cases[] = {
        {{1, 1, 9, 2}, 1, 1, 2}, {{1, 0, 9, 5, 7}, 1, 0, 5}, {{1, 1, 9}, 1, 1, 0}, {{1}, 1, 0, 0}, {{}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LegacyConfig config = parseLegacyConfig(c.bytes);
        EXPECT_EQ(config.music, c.music) << c.bytes.size();
        EXPECT_EQ(config.sound, c.sound) << c.bytes.size();
        EXPECT_EQ(config.theme, c.theme) << c.bytes.size();
    }
}

class LegacyImportTest : public PersistenceFixture {
protected:
    // Cells are compared as text in the order of this SELECT, so the index 4 used below is
    // puzzle1. In configRows the theme is index 2.
    Rows profileRows() const { return usersRows("SELECT pk,name,mode,pack1,puzzle1,pack2,puzzle2,hintpoint FROM profiles"); }
    Rows configRows() const { return usersRows("SELECT music,sound,theme,tutorial_hint,tutorial_undo,theme_count FROM config"); }
};

TEST_F(LegacyImportTest, TheSaveGoesIntoProfileOneAndTheConfigIntoTheConfigRow)
{
    // The second profile shows that the import changes the row with key 1 and no other.
    openDatabases(kUsersWithRows + "INSERT INTO profiles VALUES(2, 'Bob', 0, 0, 0, 0, 0, 1);");
    writeFile("files/game.sav", words({1, 0, 0, 17, 42}));
    writeFile("files/game.cfg", {0, 1, 9, 6});
    globals->importSaveFileToDatabase();
    globals->importConfigFileToDatabase();

    EXPECT_EQ(profileRows(), (Rows{{"1", "Ann", "1", "0", "17", "0", "42", "5"}, {"2", "Bob", "0", "0", "0", "0", "0", "1"}}));
    EXPECT_EQ(configRows(), (Rows{{"0", "1", "6", "0", "0", "3"}}));
}

TEST_F(LegacyImportTest, AShortConfigFileImportsZerosForWhatItLacks)
{
    openDatabases(kUsersWithRows);
    // The 4 is byte 2, which is not the theme. The theme byte is missing, so the stored theme 2 is
    // overwritten with 0.
    writeFile("files/game.cfg", {1, 0, 4});
    globals->importConfigFileToDatabase();
    EXPECT_EQ(configRows(), (Rows{{"1", "0", "0", "0", "0", "3"}}));
    writeFile("files/game.cfg", {1});
    globals->importConfigFileToDatabase();
    EXPECT_EQ(configRows(), (Rows{{"1", "0", "0", "0", "0", "3"}}));
}

TEST_F(LegacyImportTest, BothFilesAreImportedOnceAndMovedAside)
{
    openDatabases(kUsersWithRows);
    // Relax pack 2 reads word 7, which is 8, and Challenge pack 1 reads word 6, which is 5.
    writeFile("files/game.sav", words({1, 2, 1, 0, 0, 0, 5, 8, 0}));
    writeFile("files/game.cfg", {1, 0, 0, 4});
    EXPECT_TRUE(globals->oldSaveFileExists("game.sav"));
    globals->importLegacySaveFiles();

    EXPECT_EQ(profileRows(), (Rows{{"1", "Ann", "1", "2", "8", "1", "5", "5"}}));
    EXPECT_EQ(configRows(), (Rows{{"1", "0", "4", "0", "0", "3"}}));
    // The prefix "game." would also catch the messages about files that stay, so exactly two lines
    // means that both files were moved.
    EXPECT_EQ(linesStartingWith({"game."}), (std::vector<std::string>{"game.sav backup", "game.cfg backup"}));
    EXPECT_FALSE(exists("files/game.sav"));
    EXPECT_FALSE(exists("files/game.cfg"));
    EXPECT_EQ(readFile("files/game.sav.ubk130"), words({1, 2, 1, 0, 0, 0, 5, 8, 0}));
    EXPECT_TRUE(exists("files/game.cfg.ubk130"));
    EXPECT_FALSE(globals->oldSaveFileExists("game.sav"));

    // makeDatabase runs its SQL on the existing file here, standing in for progress made after the
    // import. A second import would put back puzzle 8 and theme 4.
    makeDatabase(usersPath(), "UPDATE profiles SET puzzle1=3; UPDATE config SET theme=1;");
    logLines.clear();
    globals->importLegacySaveFiles();
    EXPECT_EQ(profileRows()[0][4], "3") << "the next launch imports nothing";
    EXPECT_EQ(configRows()[0][2], "1");
    EXPECT_EQ(linesStartingWith({"game."}), std::vector<std::string>{});
}

TEST_F(LegacyImportTest, AnEmptyFileImportsNothingButIsStillMovedAside)
{
    openDatabases(kUsersWithRows);
    // Missing values are parsed as zero, so importing this file would wipe the stored position 33
    // and 22. The row must stay as it was.
    writeFile("files/game.sav", {});
    globals->importLegacySaveFiles();
    EXPECT_EQ(profileRows(), (Rows{{"1", "Ann", "0", "3", "33", "2", "22", "5"}}));
    EXPECT_TRUE(exists("files/game.sav.ubk130"));
    EXPECT_EQ(linesStartingWith({"game."}), std::vector<std::string>{"game.sav backup"});
    EXPECT_FALSE(logged("FileUtils")) << "the probe for the files does not raise the missing-file notice";
    EXPECT_TRUE(engine::FileUtils::shared().isPopupNotify()) << "the notice switch is restored";
}

TEST_F(LegacyImportTest, AFailedBackupLeavesTheFileToBeImportedAgain)
{
    openDatabases(kUsersWithRows);
    writeFile("files/game.cfg", {0, 0, 0, 7});
    // A directory with something in it holds the backup name, so the rename fails.
    fs::create_directories(writable.file("files/game.cfg.ubk130/taken"));
    globals->importLegacySaveFiles();
    // The theme is already 7 although the backup failed, which shows that the import comes before
    // the move.
    EXPECT_EQ(configRows()[0][2], "7");
    EXPECT_TRUE(exists("files/game.cfg"));
    EXPECT_FALSE(logged("game.cfg backup"));

    makeDatabase(usersPath(), "UPDATE config SET theme=1;");
    globals->importLegacySaveFiles();
    EXPECT_EQ(configRows()[0][2], "7") << "the import runs again and overwrites the setting";
}

TEST_F(LegacyImportTest, AnEmptyProfilesTableKeepsTheImportedPosition)
{
    openDatabases(kUsersSchema);
    // Challenge pack 1 reads word 6, which is 12; the 11 belongs to Relax pack 1, which is not
    // selected. With no profile to update, the import creates one named "Player" with 10 hint
    // points.
    writeFile("files/game.sav", words({1, 0, 1, 0, 0, 11, 12}));
    globals->importLegacySaveFiles();
    EXPECT_EQ(profileRows(), (Rows{{"1", "Player", "1", "0", "0", "1", "12", "10"}}));

    // Loading the profiles afterwards must find the imported row and not start a new one at puzzle
    // 0.
    globals->initializePlayerProfiles();
    ASSERT_NE(globals->currentProfile(), nullptr);
    EXPECT_EQ(globals->currentProfile()->getMode(), 1u);
    EXPECT_EQ(globals->currentProfile()->getCurrentPuzzle(), 12u);
}

// The old files are the only copy of the player's progress until a users database on disk holds it.
TEST_F(LegacyImportTest, FilesWhoseImportReachesNoDatabaseOnDiskStayForTheNextLaunch)
{
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"no game tables", [this] { openDatabases("CREATE TABLE other(x INTEGER);"); }},
        {"a copy in memory",
         [this] {
             // This overwrites the database left by the first case. The temporary stream closes at
             // the end of the statement, so the bytes are on disk before the database is opened.
             std::ofstream(usersPath(), std::ios::binary | std::ios::trunc) << "this is no database";
             globals->initializeDatabase();
             // Called after the open, this replaces the unusable database with one in memory,
             // where an import would be lost when the game ends.
             globals->ensureUsersDatabase();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        writeFile("files/game.sav", words({1, 0, 0, 17, 42}));
        writeFile("files/game.cfg", {1, 1, 1, 1});
        // Both cases expect the same messages, so those of the first must not count for the
        // second.
        logLines.clear();
        globals->importLegacySaveFiles();
        EXPECT_TRUE(exists("files/game.sav"));
        EXPECT_TRUE(exists("files/game.cfg"));
        EXPECT_FALSE(exists("files/game.sav.ubk130"));
        EXPECT_TRUE(logged("game.sav did not reach a users database on disk; it stays for the next launch."));
        EXPECT_TRUE(logged("game.cfg did not reach a users database on disk; it stays for the next launch."));
    }
}

// A game.sav far larger than any save is not read into memory and stays as it is.
TEST_F(LegacyImportTest, ASaveFileOverSixtyFourKibibytesIsRefusedAndLeftInPlace)
{
    openDatabases(kUsersWithRows);
    // The first 20 bytes are a valid save with puzzles 17 and 42, so the unchanged row shows that
    // the size alone, one byte over the limit, caused the refusal.
    std::vector<uint8_t> huge = words({1, 0, 0, 17, 42});
    huge.resize(64 * 1024 + 1);
    writeFile("files/game.sav", huge);
    globals->importLegacySaveFiles();
    EXPECT_EQ(profileRows(), (Rows{{"1", "Ann", "0", "3", "33", "2", "22", "5"}})) << "nothing is imported";
    EXPECT_EQ(readFile("files/game.sav"), huge);
    EXPECT_TRUE(logged("game.sav holds 65537 bytes, more than any save; it is not imported and stays as it is."));
}
