/*
 * Tests the lookup of translated strings by numeric id plus English text, first on StringTable
 * itself and then through DesktopHost, which should use the table only while "ja" is selected.
 * Loading reads from the shared FileUtils resource root, so each test sets that root before it
 * loads, and the fixture collects log lines to show what the loader reported. SetUp saves the
 * process-wide root and log sink, and TearDown puts them back.
 */
#include "desktop/DesktopHost.h"
#include "host/StringTable.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using desktop::DesktopHost;

namespace {

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this, so TearDown must replace it before the fixture is destroyed.
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        previousRoot_ = engine::FileUtils::shared().resourceRoot();
    }
    void TearDown() override
    {
        engine::FileUtils::shared().setResourceRoot(previousRoot_);
        engine::setLogSink(previousSink_);
    }

    static StringTable shipped()
    {
        engine::FileUtils::shared().setResourceRoot(TARNIX_SOURCE_DIR "/assets/root");
        return StringTable::load("strings/ja.plist");
    }

    std::vector<std::string> logLines;

private:
    engine::LogSink previousSink_;
    std::string previousRoot_;
};

}  // namespace

TEST_F(StringTableTest, TheShippedJapaneseTableTranslatesByIdAndEnglishText)
{
    StringTable table = shipped();
    // front() is evaluated only when the check fails, which is when there is a line to show.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    struct Case {
        unsigned id;
        std::string english;
        const char* japanese;  // null: no translation
    };
    // Id and text must match as a pair: id 63 serves two texts, 17 with "No" finds nothing though
    // both occur in other rows, and a text cut short does not match.
    const Case cases[] = {
        {17, "Yes", "はい"},
        {5, "No", "いいえ"},
        {63, "Reset", "リセット"},
        {63, "Reset Statistics", "統計のリセット"},
        {36, "moves", "手"},
        {9, "Do you really want to reset your statistics?\nAll your records will be removed.",
         "統計をリセットしてもよろしいですか？\nすべての記録が消去されます。"},
        {4, "Are you sure you want to exit ", "本当に終了しますか "},
        {69, "Beginner", "初級"},
        {17, "No", nullptr},
        {999, "Yes", nullptr},
        {9, "Do you really want to reset your statistics?", nullptr},
    };
    for (const Case& c : cases) {
        const std::string* found = table.find(c.id, c.english);
        if (c.japanese) {
            ASSERT_NE(found, nullptr) << c.id << " " << c.english;
            EXPECT_EQ(*found, c.japanese) << c.id;
        } else {
            EXPECT_EQ(found, nullptr) << c.id << " " << c.english;
        }
    }
}

TEST_F(StringTableTest, EntriesOfAnotherShapeAreSkippedAndLogged)
{
    TempDirectory root;
    root.write("strings/xx.plist", "<plist version=\"1.0\"><dict>"
                                   "<key>7</key><dict><key>Next</key><string>Weiter</string>"
                                   "<key>Back</key><array/></dict>"
                                   "<key>seven</key><dict><key>Next</key><string>Weiter</string></dict>"
                                   "<key>-1</key><dict><key>Next</key><string>Weiter</string></dict>"
                                   "<key>8</key><string>Weiter</string>"
                                   "</dict></plist>");
    engine::FileUtils::shared().setResourceRoot(root.path());
    StringTable table = StringTable::load("strings/xx.plist");
    EXPECT_EQ(table.size(), 1u);
    ASSERT_NE(table.find(7, "Next"), nullptr);
    EXPECT_EQ(*table.find(7, "Next"), "Weiter");
    // The four skipped entries are the array under "Back", the id "seven", the negative id -1, and
    // the string where id 8 needs a dictionary.
    EXPECT_EQ(logLines.size(), 4u);
}

TEST_F(StringTableTest, AMissingTableTranslatesNothing)
{
    TempDirectory root;
    engine::FileUtils::shared().setResourceRoot(root.path());
    // A failed load gives an empty table that can still be used, and the log is the sign that
    // something went wrong.
    EXPECT_EQ(StringTable::load("strings/ja.plist").size(), 0u);
    EXPECT_FALSE(logLines.empty());
}

TEST_F(StringTableTest, TheHostGivesJapaneseOnlyWhileJapaneseIsSelected)
{
    DesktopHost host;
    host.setJapaneseStrings(shipped());
    // No language has been set yet, so this also requires that the host does not start in
    // Japanese.
    EXPECT_EQ(host.getLocalizeString(17, "Yes"), "Yes");
    host.setCurrentLanguage("ja");
    EXPECT_EQ(host.getLocalizeString(17, "Yes"), "はい");
    EXPECT_EQ(host.getLocalizeString(38, "Puzzle"), "パズル");
    // A text with no entry comes back as given, even while Japanese is selected.
    EXPECT_EQ(host.getLocalizeString(2, "A line no table knows"), "A line no table knows");
    host.setCurrentLanguage("en");
    EXPECT_EQ(host.getLocalizeString(38, "Puzzle"), "Puzzle");
}
