/*
 * Checks how names are resolved to paths and how files are read, using the shared lookup on real
 * files in a temporary directory. A relative name is tried in the search entries in order and then
 * below the resource root, and the path found is remembered until the list or the root is set.
 * Files that cannot be found yield the name unchanged or no data, along with a log line if notices
 * are switched on. The lookup is shared by the whole process, so the fixture saves its state and
 * restores it.
 */
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::FileUtils;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Points the shared lookup at a fresh resource root with an empty search list, records what is
// logged, and puts the previous state back afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoot_ = files.resourceRoot();
        savedSearchPaths_ = files.searchPaths();
        savedWritablePath_ = files.getWritablePath();
        savedNotify_ = files.isPopupNotify();
        files.setResourceRoot(root());
        files.setSearchPaths({});
        files.setPopupNotify(true);
        // Installed last so that nothing logged while the state is being set up counts towards a
        // test.
        previousSink_ = engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }

    void TearDown() override
    {
        // The sink writes into this object, so it has to be replaced before the fixture is
        // destroyed.
        engine::setLogSink(previousSink_);
        files.setResourceRoot(savedRoot_);
        files.setSearchPaths(savedSearchPaths_);
        files.setWritablePath(savedWritablePath_);
        files.setPopupNotify(savedNotify_);
    }

    std::string root() const { return dir.file("res"); }
    // Writes a resource below the root and returns its full path.
    std::string put(const std::string& name, const std::string& content = "x")
    {
        return dir.write("res/" + name, content);
    }

    FileUtils& files = FileUtils::shared();
    TempDirectory dir;
    std::vector<std::string> logged;

private:
    std::string savedRoot_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
    bool savedNotify_ = true;
    engine::LogSink previousSink_;
};

TEST_F(FileUtilsTest, SearchEntriesAreTriedInOrderThenTheRoot)
{
    std::string absoluteEntry = dir.file("elsewhere");
    for (const char* name : {"everywhere.plist", "absolute-and-root.plist", "root-only.plist"})
        put(name);
    std::string themeCopy = put("640x960/03/everywhere.plist");
    dir.write("elsewhere/everywhere.plist", "x");
    std::string absoluteCopy = dir.write("elsewhere/absolute-and-root.plist", "x");
    // The relative entry is taken below the root, the absolute one as it stands. The first name
    // exists in all three places and comes from the theme directory, the second from the absolute
    // entry, and the third falls through to the root, which is tried although it is not in the
    // list.
    files.setSearchPaths({"640x960/03", absoluteEntry});

    struct Case {
        const char* name;
        std::string expected;
    };
    for (const Case& c : {Case{"everywhere.plist", themeCopy}, Case{"absolute-and-root.plist", absoluteCopy},
                          Case{"root-only.plist", root() + "/root-only.plist"}}) {
        EXPECT_EQ(files.fullPathForFilename(c.name), c.expected) << c.name;
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(FileUtilsTest, ReplacingTheSearchListForgetsResolvedPaths)
{
    std::string rootCopy = put("properties.plist");
    std::string theme3 = put("640x960/03/properties.plist");
    std::string theme4 = put("640x960/04/properties.plist");

    files.setSearchPaths({"640x960/03"});
    EXPECT_EQ(files.fullPathForFilename("properties.plist"), theme3);
    files.setSearchPaths({"640x960/04"});
    EXPECT_EQ(files.fullPathForFilename("properties.plist"), theme4);
    files.setSearchPaths({});
    EXPECT_EQ(files.fullPathForFilename("properties.plist"), rootCopy);

    // A resolved path is remembered even after its file goes, until the list is set again.
    files.setSearchPaths({"640x960/03"});
    EXPECT_EQ(files.fullPathForFilename("properties.plist"), theme3);
    std::filesystem::remove(theme3);
    EXPECT_EQ(files.fullPathForFilename("properties.plist"), theme3);
    // Setting an equal list is enough to forget the path, so this also serves to look again after
    // files have changed.
    files.setSearchPaths({"640x960/03"});
    EXPECT_EQ(files.fullPathForFilename("properties.plist"), rootCopy);
}

TEST_F(FileUtilsTest, ChangingTheRootForgetsResolvedPaths)
{
    put("sheet.plist");
    std::string other = dir.write("other/sheet.plist", "x");
    EXPECT_EQ(files.fullPathForFilename("sheet.plist"), root() + "/sheet.plist");
    files.setResourceRoot(dir.file("other"));
    EXPECT_EQ(files.fullPathForFilename("sheet.plist"), other);
}

TEST_F(FileUtilsTest, DirectoriesAreNormalisedWithOneTrailingSlash)
{
    files.setResourceRoot("/data/assets/");
    EXPECT_EQ(files.resourceRoot(), "/data/assets/");
    files.setResourceRoot("/data/assets");
    EXPECT_EQ(files.resourceRoot(), "/data/assets/");
    // An empty root stays empty; adding the slash would turn it into the root of the file system.
    // The same holds for an empty search entry below.
    files.setResourceRoot("");
    EXPECT_EQ(files.resourceRoot(), "");

    files.setSearchPaths({"640x960/03", "/abs/dir/", ""});
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{"640x960/03/", "/abs/dir/", ""}));

    files.setWritablePath(dir.file("data/tarnix"));
    // Unlike the other two setters, this one also creates the directory, including the missing
    // parent.
    EXPECT_EQ(files.getWritablePath(), dir.file("data/tarnix") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("data/tarnix")));
}

TEST_F(FileUtilsTest, AbsoluteNamesAreReturnedAsTheyAre)
{
    std::string missing = dir.file("nowhere/missing.png");
    // An absolute name is not checked against the disk: a missing file gives back its name and no
    // notice. The notice comes when it is read.
    EXPECT_EQ(files.fullPathForFilename(missing), missing);
    EXPECT_TRUE(logged.empty());

    std::string present = dir.write("outside.dat", "abc");
    files.setSearchPaths({"640x960/03"});
    EXPECT_EQ(files.getFileText(present), "abc");

    struct Case {
        const char* path;
        bool absolute;
    };
    for (const Case& c : {Case{"/a/b.png", true}, Case{"/", true}, Case{"a/b.png", false}, Case{"./b.png", false},
                          Case{"", false}}) {
        EXPECT_EQ(files.isAbsolutePath(c.path), c.absolute) << c.path;
    }
}

TEST_F(FileUtilsTest, MissingFileNoticeFollowsTheSwitch)
{
    for (bool on : {true, false}) {
        files.setPopupNotify(on);
        EXPECT_EQ(files.isPopupNotify(), on);
        logged.clear();

        // With notices on, the three calls log one line each. getFileData both looks up and reads
        // the name yet reports it once, and the absolute path is reported by the read. The results
        // are the same with notices off.
        EXPECT_EQ(files.fullPathForFilename("files/game.sav"), "files/game.sav");
        EXPECT_EQ(files.getFileData("files/game.sav"), std::nullopt);
        EXPECT_EQ(files.getFileText(dir.file("gone.cfg")), std::nullopt);

        if (on)
            EXPECT_THAT(logged, ElementsAre(HasSubstr("files/game.sav"), HasSubstr("files/game.sav"),
                                            HasSubstr("gone.cfg")));
        else
            EXPECT_THAT(logged, IsEmpty());
    }
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte)
{
    // Larger than one read chunk, with bytes that text handling could mangle.
    std::string content;
    // 7 and 256 have no common factor, so the pattern runs through all 256 byte values, zero and
    // line ends among them. The closing "\r\n" would show a translation of line ends.
    for (int i = 0; i < 200000; ++i)
        content += static_cast<char>(i * 7 % 256);
    content += "\r\n";
    std::string path = put("database/minmoves000.dat", content);

    std::optional<std::vector<uint8_t>> data = files.getFileData("database/minmoves000.dat");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), content);
    EXPECT_EQ(files.getFileText(path), content);
    // An empty file gives an empty value, which callers can tell from the nullopt of a missing
    // one.
    EXPECT_EQ(files.getFileData(put("empty.dat", ""))->size(), 0u);
}

TEST_F(FileUtilsTest, OnlyRegularFilesExist)
{
    std::string file = put("sounds/touch.mp3");
    // A directory with a file's name shows that a path must be more than present to count.
    std::filesystem::create_directories(root() + "/folder.plist");

    struct Case {
        std::string path;
        bool exists;
    };
    for (const Case& c : {Case{file, true}, Case{root() + "/folder.plist", false}, Case{root() + "/none", false},
                          Case{"", false}}) {
        EXPECT_EQ(files.isFileExist(c.path), c.exists) << c.path;
    }

    EXPECT_EQ(files.fullPathForFilename("folder.plist"), "folder.plist");
    EXPECT_EQ(files.getFileData("folder.plist"), std::nullopt);
    EXPECT_EQ(files.getFileData(root() + "/folder.plist"), std::nullopt);
    // One line for each of the three failed calls just above; the isFileExist checks before them
    // log nothing.
    EXPECT_EQ(logged.size(), 3u);
}

}  // namespace
