/*
 * Writes small property lists into a temporary folder, loads them with desktop::loadWindowState
 * and compares the result with the state expected, or with nothing. A fixture collects the
 * engine's log lines while a test runs, so a rejected file can also be checked for the line that
 * names it. The table of cases varies the dictionary's entries, the next test breaks the file
 * itself or leaves it out, and the last one sends states through saveWindowState and back.
 */
#include "desktop/window/WindowState.h"
#include "engine/base/Log.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using desktop::WindowState;

namespace {

struct StateCase {
    const char* name;
    const char* entries;  // the dictionary's content
    std::optional<WindowState> expected;
};

// Puts the entries in a complete, well-formed document, so a case is rejected for its entries and
// not for broken markup.
std::string plistWith(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

// Has a good size but no version key, which leaves the missing version as the sole reason to
// reject it.
constexpr const char* kSize = "<key>width</key><string>480</string><key>height</key><string>720</string>";

class WindowStateFileTest : public testing::TestWithParam<StateCase> {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown has to put the previous one back before
        // logLines is destroyed.
        previous_ = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(previous_); }

    TempDirectory work;
    std::vector<std::string> logLines;

private:
    engine::LogSink previous_;
};

}  // namespace

// Each file is read as a whole: a state or, for anything not valid, nothing (the window then fits
// the screen) with a line saying which file and why.
TEST_P(WindowStateFileTest, ReadsAValidStateAndSetsAsideAnythingElseWithALogLine)
{
    const StateCase& c = GetParam();
    std::string path = work.write("tarnix/window.plist", plistWith(c.entries));
    std::optional<WindowState> state = desktop::loadWindowState(path);
    EXPECT_EQ(state, c.expected);
    if (!c.expected) {
        // Stops the test on an empty vector, since back() in the next checks would be undefined.
        ASSERT_FALSE(logLines.empty());
        EXPECT_NE(logLines.back().find(path), std::string::npos) << logLines.back();
        EXPECT_NE(logLines.back().find("fits the screen"), std::string::npos) << logLines.back();
    }
}

// The values of a WindowState run width, height, whether there is a position, x, y, full screen.
// Without x and y the position counts as absent and reads 0, 0. The rejected cases each spoil one
// thing in a good file, such as x without y, or 48o with a letter for its last digit.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowStateFileTest,
    testing::Values(
        StateCase{"SizeAndPosition",
                  "<key>version</key><string>1</string><key>width</key><string>480</string><key>height</key>"
                  "<string>720</string><key>x</key><string>-20</string><key>y</key><string>30</string>"
                  "<key>fullscreen</key><string>true</string>",
                  WindowState{480, 720, true, -20, 30, true}},
        StateCase{"SizeOnly", "<key>version</key><string>1</string><key>width</key><string>480</string><key>height</key>"
                              "<string>720</string>",
                  WindowState{480, 720, false, 0, 0, false}},
        StateCase{"NoVersion", kSize, std::nullopt},
        StateCase{"NewerVersion",
                  "<key>version</key><string>2</string><key>width</key><string>480</string><key>height</key>"
                  "<string>720</string>",
                  std::nullopt},
        StateCase{"SizeNotANumber",
                  "<key>version</key><string>1</string><key>width</key><string>48o</string><key>height</key>"
                  "<string>720</string>",
                  std::nullopt},
        StateCase{"SizeTooSmall",
                  "<key>version</key><string>1</string><key>width</key><string>0</string><key>height</key>"
                  "<string>720</string>",
                  std::nullopt},
        StateCase{"SizeTooLarge",
                  "<key>version</key><string>1</string><key>width</key><string>480</string><key>height</key>"
                  "<string>99999</string>",
                  std::nullopt},
        StateCase{"HalfAPosition",
                  "<key>version</key><string>1</string><key>width</key><string>480</string><key>height</key>"
                  "<string>720</string><key>x</key><string>10</string>",
                  std::nullopt},
        StateCase{"FullscreenNotABoolean",
                  "<key>version</key><string>1</string><key>width</key><string>480</string><key>height</key>"
                  "<string>720</string><key>fullscreen</key><string>yes</string>",
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowStateFileTest, ACorruptOrMissingFileGivesNoStateAndSaysSo)
{
    for (const std::string& path : {work.write("window.plist", "<plist><dict><key>width"), work.file("absent.plist")}) {
        // Drops the first file's lines, so the check below proves that this load logged something.
        logLines.clear();
        EXPECT_EQ(desktop::loadWindowState(path), std::nullopt) << path;
        ASSERT_FALSE(logLines.empty()) << path;
        EXPECT_NE(logLines.back().find(path), std::string::npos) << logLines.back();
    }
}

TEST_F(WindowStateFileTest, WhatIsSavedReadsBackEqualInANewFolder)
{
    std::string path = work.file("config/tarnix/window.plist");
    // Both states go to the same path, so the second save has to replace the first: the position
    // 1400, -8 must not survive into a state that has none.
    for (const WindowState& state : {WindowState{500, 750, true, 1400, -8, false}, WindowState{640, 960, false, 0, 0, true}}) {
        ASSERT_TRUE(desktop::saveWindowState(state, path));
        EXPECT_EQ(desktop::loadWindowState(path), state);
    }
}
