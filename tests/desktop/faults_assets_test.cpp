#include "support/Sql.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

enum class Damage {
    Removed,
    Truncated,  // the first third of the file is kept
    Garbage,    // bytes of no format at all
};

struct AssetFault {
    const char* name;
    const char* file;  // under the resource root
    Damage damage;
    const char* logged;   // part of the line that names the file
    bool dialogButtons;  // the solved dialog's Next is where a finger finds it
};

// From the splash through the main menu, Play and the Relax card to puzzle 1 of the Beginner pack
// on a 640x960 frame, the two moves that solve it, and Next on the solved dialog.
constexpr const char* kScript = R"(wait 3.6
tap 320 640
wait 0.6
tap 320 300
wait 1.5
drag 570 486 570 686 0.3
wait 0.3
drag 120 486 520 486 0.3
wait 3
tap 318 692
wait 2
quit
)";

void damage(const fs::path& file, Damage how)
{
    switch (how) {
    case Damage::Removed:
        fs::remove(file);
        break;
    case Damage::Truncated:
        fs::resize_file(file, fs::file_size(file) / 3);
        break;
    case Damage::Garbage:
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "{{ not a picture, a font, a sound or XML \x01\x02";
        break;
    }
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FaultAssetsTest : public testing::TestWithParam<AssetFault> {};

// The program launches on a copy of the build's resources with one file missing or damaged.
TEST_P(FaultAssetsTest, ADamagedResourceIsLoggedAndThePuzzleStillPlaysToItsSolvedDialog)
{
    const AssetFault& c = GetParam();
    TempDirectory work;
    fs::path assets = fs::path(work.path()) / "assets";
    fs::copy(TARNIX_BINARY_DIR "/assets", assets, fs::copy_options::recursive);
    ASSERT_TRUE(fs::is_regular_file(assets / c.file));
    damage(assets / c.file, c.damage);
    std::string script = work.write("solve.txt", kScript);
    fs::path log = fs::path(work.path()) / "log.txt";

    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 " TARNIX_BINARY_DIR
                          "/bin/tarnix --headless --assets " +
                          assets.string() + " --data-dir " + work.file("data") + " --shots " + work.file("shots") +
                          " --script " + script + " >" + log.string() + " 2>&1";
    int status = std::system(command.c_str());
    std::string lines = readText(log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "no crash, no hang: status " << status << "\n" << lines;

    EXPECT_NE(lines.find(c.logged), std::string::npos) << "logged: " << c.logged << "\n" << lines;
    EXPECT_NE(lines.find("Game: puzzle 0 of pack 0 solved in 2 moves"), std::string::npos) << lines;
    if (c.dialogButtons) {
        EXPECT_EQ(testing_support::queryRows((fs::path(work.path()) / "data" / "users.db").string(),
                                             "SELECT puzzle1 FROM profiles LIMIT 1"),
                  testing_support::SqlRows{{"1"}})
            << "Next started puzzle 2";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Resources, FaultAssetsTest,
    testing::Values(
        AssetFault{"SheetPlistMissing", "sheets/hd/shared-0.plist", Damage::Removed,
                   "SpriteFrameCache: cannot read sheet 'sheets/hd/shared-0.plist'", true},
        AssetFault{"SheetPictureTruncated", "sheets/hd/theme01-0.png", Damage::Truncated,
                   "Texture2D: cannot decode image 'sheets/hd/theme01-0.png'", true},
        AssetFault{"FontMissing", "fonts/CherryBomb-Regular.otf", Damage::Removed,
                   "(missing file fonts/CherryBomb-Regular.otf); using the default face", true},
        AssetFault{"DefaultFontCorrupt", "fonts/OpenSans-Bold.ttf", Damage::Garbage,
                   "/fonts/OpenSans-Bold.ttf' at", true},
        AssetFault{"SoundMissing", "sound/solved_PB.mp3", Damage::Removed,
                   "SoundEffects: no sound file sound/solved_PB.mp3", true},
        AssetFault{"SoundCorrupt", "sound/click_PB.mp3", Damage::Garbage,
                   "SoundEffects: cannot decode sound/click_PB.mp3", true},
        // Without the base layout file no element has its place: the dialog opens, its buttons lie
        // elsewhere.
        AssetFault{"ThemePropertiesMissing", "properties/en/properties.plist", Damage::Removed,
                   "PropertyList: cannot read properties/en/properties.plist", false},
        AssetFault{"ThemePropertiesNotXml", "properties/en/properties-0.plist", Damage::Garbage,
                   "properties/en/properties-0.plist is malformed", true},
        AssetFault{"StringsNotXml", "strings/ja.plist", Damage::Garbage, "PropertyList: strings/ja.plist is malformed",
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
