/*
 * Runs the art build on small hand-written manifests and SVGs in a temporary folder and checks
 * what it leaves on disk. String helpers assemble the manifest text, then the fixture's build()
 * writes it, parses it with readManifest and hands the result to buildArt, leaving messages in
 * error and the printed output in report. A test has to write its SVGs under art/ before it calls
 * build(), and reads the results from out/. The round-trip test goes one step further: it loads
 * the built sheets through the engine, compares them pixel by pixel with freshly rasterized
 * sources and draws one sprite.
 */
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"
#include "tools/art/BuildCommand.h"
#include "tools/art/Manifest.h"
#include "tools/art/SvgRasterizer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace tools::art;

namespace {

// The canvas has no viewBox, so one unit in the body is one pixel at scale 1: svg(20, 10, ...)
// rasterizes to 20 x 10, and to 40 x 20 at scale 2. The body is inserted as it stands and must be
// valid SVG markup.
std::string svg(int width, int height, const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">" + body + "</svg>";
}

// The sheets array is written even when it is empty, because readManifest refuses a manifest
// without that key. The images key appears only when there is something to put in it.
std::string manifestWithSheets(const std::string& sheets, const std::string& images = "")
{
    return "<plist><dict><key>sheets</key><array>" + sheets + "</array>" +
           (images.empty() ? "" : "<key>images</key><array>" + images + "</array>") + "</dict></plist>";
}

// An empty overflow means the key is left out, not written with an empty value. The frames
// dictionary is written even when empty, which is how a sheet that only receives another sheet's
// overflow is declared.
std::string sheetEntry(const std::string& name, const std::string& frames, const std::string& overflow = "")
{
    return "<dict><key>name</key><string>" + name + "</string>" +
           (overflow.empty() ? "" : "<key>overflow</key><string>" + overflow + "</string>") +
           "<key>frames</key><dict>" + frames + "</dict></dict>";
}

// The source is named relative to the manifest's own folder: "solid.svg" stands for art/solid.svg,
// beside art/manifest.plist.
std::string frameEntry(const std::string& name, const std::string& source)
{
    return "<key>" + name + "</key><string>" + source + "</string>";
}

// An unreadable sheet, or one without a frames dictionary, gives an empty set, so the caller's
// size check fails instead of the test crashing.
std::set<std::string> frameNames(const std::string& sheetFile)
{
    std::set<std::string> names;
    std::optional<engine::PlistValue> sheet = engine::readPropertyList(sheetFile);
    if (const engine::PlistValue* frames = sheet ? sheet->find("frames") : nullptr)
        for (const auto& [name, entry] : frames->asDictionary())
            names.insert(name);
    return names;
}

// Builds a manifest written into a temporary folder; the SVGs it names are written beside it.
class ArtBuildTest : public ::testing::Test {
protected:
    // Returns false when either the parsing or the build fails, with the reason in error. The
    // paths are fixed, so a second call in one test overwrites the manifest and builds into the
    // same out/ folder. When parsing fails, report keeps its earlier text, since buildArt was not
    // run.
    bool build(const std::string& manifestText)
    {
        std::string path = dir.write("art/manifest.plist", manifestText);
        std::optional<Manifest> manifest = readManifest(path, error);
        if (!manifest)
            return false;
        std::ostringstream out;
        bool built = buildArt(*manifest, dir.file("out"), out, error);
        report = out.str();
        return built;
    }

    // What buildArt printed in the last run that reached it, stored even when that run failed.
    std::string report;

    // Holds both the sources (art/) and the results (out/) of one test.
    TempDirectory dir;
    // Not cleared by build(), so a test that builds several times clears it before each run.
    // Otherwise an old message could satisfy the check for a new one.
    std::string error;
};

}  // namespace

// Frames of both densities, loaded by the engine and drawn by a sprite: every frame shows the
// pixels of its source where the source has them, trimmed or not.
class ArtSheetRoundTripTest : public ArtBuildTest {
protected:
    // The three sources cover different trims. solid fills its canvas and has nothing to lose.
    // margin has empty borders of 5 left, 3 top, 15 right and 7 bottom. corner is half transparent
    // almost everywhere, and those pixels must be kept although they are not opaque.
    void SetUp() override
    {
        previousSink_ = engine::setLogSink([](const std::string&) {});
        dir.write("art/solid.svg", svg(20, 10, R"(<rect width="20" height="10" fill="#0000ff"/>)"));
        dir.write("art/margin.svg", svg(30, 20, R"(<rect x="5" y="3" width="10" height="10" fill="#ff0000"/>)"));
        dir.write("art/corner.svg",
                  svg(16, 16, R"(<rect width="16" height="16" fill="#00ff00" opacity="0.5"/><rect x="12" y="0" width="4" height="4" fill="#ffff00"/>)"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests never look at
        // sheets that were not built. TearDown still runs and restores the log sink.
        ASSERT_TRUE(build(manifestWithSheets(sheetEntry(
            "test-0", frameEntry("solid.png", "solid.svg") + frameEntry("margin.png", "margin.svg") +
                          frameEntry("corner.png", "corner.svg")))))
            << error;
    }

    // The sprite frame cache, the director and the log sink are shared by the whole process, so
    // what this test put into them is taken out again before another test runs.
    void TearDown() override
    {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::Director::shared()->reset();
        engine::Director::shared()->setBackend(nullptr);
        engine::setLogSink(previousSink_);
    }

    // The sink that was in place before SetUp silenced logging; TearDown puts it back.
    engine::LogSink previousSink_;
};

// Each density goes through the same steps: set up the director, load the sheet, compare every
// source pixel with the sheet, then draw the trimmed frame and sample the screen. Both the
// placement data in the plist and the pixels in the PNG must be right for it to pass.
TEST_F(ArtSheetRoundTripTest, FramesLandWhereTheSheetSaysAtBothDensities)
{
    struct Source {
        const char* frame;
        const char* file;
        // The canvas size at scale 1. The engine must report this size at both densities, so
        // margin.png is 30 x 20 points even when its hd picture is 60 x 40 pixels.
        engine::Size points;
    } sources[] = {{"solid.png", "solid.svg", {20, 10}}, {"margin.png", "margin.svg", {30, 20}},
                   {"corner.png", "corner.svg", {16, 16}}};
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale == 1 ? "sd" : "hd");
        engine::Director* director = engine::Director::shared();
        // The framebuffer grows with the density, 320 x 480 and then 640 x 960, while the design
        // area stays 320 x 480. One point therefore covers scale pixels in each direction, and the
        // sheet's pixels are drawn without stretching.
        director->setBackend(engine::SoftwareBackend::create(320 * scale, 480 * scale));
        director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        // This must match the density of the sheet loaded below: with a factor of 2, 60 pixels
        // count as 30 points. A mismatch would make the size check on the frames fail.
        director->setContentScaleFactor(static_cast<float>(scale));
        engine::FileUtils::shared().setResourceRoot(dir.file("out"));
        engine::FileUtils::shared().setSearchPaths({});
        std::string sheetFile = std::string("sheets/") + (scale == 1 ? "sd" : "hd") + "/test-0.plist";
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheetFile));
        // Cutting five characters removes "plist" but keeps the dot, so "sheets/sd/test-0.plist"
        // becomes "sheets/sd/test-0.png".
        std::optional<Bitmap> sheetPicture = Bitmap::readPng(dir.file("out/" + sheetFile.substr(0, sheetFile.size() - 5) + "png"), error);
        ASSERT_TRUE(sheetPicture) << error;

        for (const Source& source : sources) {
            engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(source.frame);
            ASSERT_NE(frame, nullptr) << source.frame;
            EXPECT_EQ(frame->getOriginalSize(), source.points) << source.frame;
            std::optional<Bitmap> original = rasterizeSvg(dir.file(std::string("art/") + source.file), scale, error);
            ASSERT_TRUE(original) << error;
            // The kept rectangle's top-left inside the original picture, from the engine's reading
            // of the offset (points, y up).
            const engine::Rect& inSheet = frame->getRectInPixels();
            // The offset runs from the centre of the full picture to the centre of the kept part.
            // For margin.png at scale 1, trimmed to its 10 x 10 square, it is (-5, 2): keptX = (30
            // - 10) / 2 - 5 = 5 and keptY = (20 - 10) / 2 - 2 = 3, the square's place in the SVG.
            // The y offset is subtracted because picture rows count downwards.
            int keptX = static_cast<int>((source.points.width * scale - inSheet.size.width) / 2 + frame->getOffset().x * scale);
            int keptY = static_cast<int>((source.points.height * scale - inSheet.size.height) / 2 - frame->getOffset().y * scale);
            for (int y = 0; y < original->height(); ++y) {
                for (int x = 0; x < original->width(); ++x) {
                    bool kept = x >= keptX && x < keptX + inSheet.size.width && y >= keptY && y < keptY + inSheet.size.height;
                    // Trimming may drop only fully transparent pixels. Even a faint one outside
                    // the kept rectangle counts as lost.
                    if (!kept) {
                        ASSERT_EQ(original->alpha(x, y), 0) << source.frame << " lost a pixel at " << x << "," << y;
                        continue;
                    }
                    // Moves a picture coordinate into the sheet: the kept corner (keptX, keptY)
                    // lands on the rectangle's origin. The mapping has no turn in it, so a frame
                    // stored rotated would fail here. The comparison is exact, which also covers
                    // the half-transparent pixels of corner.svg.
                    ASSERT_EQ(sheetPicture->pixel(static_cast<int>(inSheet.origin.x) + x - keptX,
                                                  static_cast<int>(inSheet.origin.y) + y - keptY),
                              original->pixel(x, y))
                        << source.frame << " at " << x << "," << y;
                }
            }
        }

        // The trimmed red square draws where it stands in its untrimmed picture: centred at
        // (10, 8) points from the top-left of a 30 x 20 sprite placed with its centre at (100, 100).
        engine::Sprite* margin = engine::Sprite::createWithSpriteFrameName("margin.png");
        ASSERT_NE(margin, nullptr);
        // The sprite keeps its untrimmed size, so trimming a picture does not move what is laid
        // out around it.
        EXPECT_EQ(margin->getContentSize(), engine::Size(30, 20));
        margin->setPosition(100, 100);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(margin);
        director->runWithScene(scene);
        // One step draws the scene once; the frame is read back after it, since before it there
        // would be nothing of this scene to see.
        director->step(1.0f / 60.0f);
        SDL_Surface* shot = director->readFrame();
        ASSERT_NE(shot, nullptr);
        // Design coordinates have y up and picture rows run down, hence 480 - designY. At scale 2
        // the point (95, 102) becomes pixel (190, 756). The pitch is in bytes, so it is divided by
        // 4 to step over rows of 32-bit pixels, and the mask leaves the top byte out of the
        // comparison.
        auto rgbAt = [&](float designX, float designY) {
            int px = static_cast<int>(designX * scale), py = static_cast<int>((480 - designY) * scale);
            return static_cast<const uint32_t*>(shot->pixels)[py * (shot->pitch / 4) + px] & 0xFFFFFFu;
        };
        // The sprite covers x 85 to 115 and y 90 to 110. The square starts 5 points from the left
        // and 3 below the top, so it covers x 90 to 100 and y 97 to 107. The samples at y 106,
        // 108.5 and 96 sit close to its edges, so a shift of two points up or down is noticed.
        EXPECT_EQ(rgbAt(95, 102), 0xFF0000u) << "the square's centre";
        EXPECT_EQ(rgbAt(95, 106), 0xFF0000u) << "just inside the square's top edge";
        EXPECT_EQ(rgbAt(87, 102), 0x000000u) << "the transparent margin left of the square";
        EXPECT_EQ(rgbAt(95, 108.5f), 0x000000u) << "the transparent margin above the square";
        EXPECT_EQ(rgbAt(95, 96), 0x000000u) << "the transparent margin below the square";
        SDL_FreeSurface(shot);
        // Both densities use the same frame names. Emptying the cache here keeps the second pass
        // from finding frames of the first.
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        director->reset();
    }
}

TEST_F(ArtBuildTest, FramesThatOverflowASheetGoToTheNextOneAtBothDensities)
{
    // 700-point squares: at 2x only one fits in a 2048-pixel sheet; at 1x all three would fit in
    // one, but every density keeps the sheets the largest one decided.
    dir.write("art/big.svg", svg(700, 700, R"(<rect width="700" height="700" fill="#336699"/>)"));
    std::string frames = frameEntry("one.png", "big.svg") + frameEntry("two.png", "big.svg") + frameEntry("three.png", "big.svg");
    // big-0 lists all three frames, while big-1 and big-2 start empty and only take what is passed
    // on. The chain has to run forward, because readManifest refuses an overflow into an earlier
    // sheet.
    ASSERT_TRUE(build(manifestWithSheets(sheetEntry("big-0", frames, "big-1") + sheetEntry("big-1", "", "big-2") +
                                         sheetEntry("big-2", ""))))
        << error;
    std::set<std::string> all;
    for (const char* sheet : {"big-0", "big-1", "big-2"}) {
        std::set<std::string> hd = frameNames(dir.file(std::string("out/sheets/hd/") + sheet + ".plist"));
        std::set<std::string> sd = frameNames(dir.file(std::string("out/sheets/sd/") + sheet + ".plist"));
        // Exactly one frame in each sheet, together with the union below holding all three names,
        // proves that no frame was lost or placed twice.
        EXPECT_EQ(hd.size(), 1u) << sheet;
        EXPECT_EQ(sd, hd) << sheet;
        all.insert(hd.begin(), hd.end());
    }
    EXPECT_EQ(all, (std::set<std::string>{"one.png", "two.png", "three.png"}));
}

// The same three squares as in the overflow test, but the sheet names no successor, so the two
// that do not fit have nowhere to go and the build must fail.
TEST_F(ArtBuildTest, ASheetThatCannotHoldItsFramesFailsNamingThem)
{
    dir.write("art/big.svg", svg(700, 700, R"(<rect width="700" height="700" fill="#336699"/>)"));
    std::string frames = frameEntry("one.png", "big.svg") + frameEntry("two.png", "big.svg") + frameEntry("three.png", "big.svg");
    EXPECT_FALSE(build(manifestWithSheets(sheetEntry("big-0", frames))));
    EXPECT_NE(error.find("big-0"), std::string::npos) << error;
    EXPECT_NE(error.find("two.png"), std::string::npos) << error;
    EXPECT_NE(error.find("three.png"), std::string::npos) << error;
    // one.png comes first both as written and in alphabetical order, so it is the one that gets
    // the room, and the message should name only the other two.
    EXPECT_EQ(error.find("one.png"), std::string::npos) << "the frame that fits is not blamed: " << error;
}

TEST_F(ArtBuildTest, BadSourcesFailNamingTheFrame)
{
    // Opacity 0 leaves every pixel with zero alpha, so trimming this picture would leave no
    // rectangle to pack.
    dir.write("art/clear.svg", svg(10, 10, R"(<rect width="10" height="10" fill="#ff0000" opacity="0"/>)"));
    struct Case {
        const char* what;
        std::string frame;
        std::string source;
    } cases[] = {{"fully transparent", "clear.png", "clear.svg"}, {"missing source", "gone.png", "gone.svg"}};
    for (const Case& c : cases) {
        // Without this, the second case could pass on the message left by the first.
        error.clear();
        EXPECT_FALSE(build(manifestWithSheets(sheetEntry("s-0", frameEntry(c.frame, c.source))))) << c.what;
        EXPECT_NE(error.find(c.frame), std::string::npos) << c.what << ": " << error;
    }
}

// An image with themes is written once per listed theme and density, at double size for 640x960.
// An image with a scale is written once, at that scale, directly under the output folder.
TEST_F(ArtBuildTest, ImageFilesGoToEachThemeAtBothDensitiesOrToTheRoot)
{
    dir.write("art/help.svg", svg(40, 30, R"(<rect width="40" height="30" fill="#884422"/>)"));
    // Themes 0 and 2 leave a gap on purpose: the last check makes sure that theme 1 gets no file.
    std::string images =
        "<dict><key>path</key><string>help01.png</string><key>source</key><string>help.svg</string>"
        "<key>themes</key><array><string>0</string><string>2</string></array></dict>"
        "<dict><key>path</key><string>thumb0000.png</string><key>source</key><string>help.svg</string>"
        "<key>scale</key><string>1</string></dict>";
    ASSERT_TRUE(build(manifestWithSheets("", images))) << error;
    struct Expected {
        const char* path;
        int width;
        int height;
    } expected[] = {{"640x960/00/help01.png", 80, 60}, {"640x960/02/help01.png", 80, 60},
                    {"320x480/00/help01.png", 40, 30}, {"320x480/02/help01.png", 40, 30},
                    {"thumb0000.png", 40, 30}};
    for (const Expected& file : expected) {
        std::optional<Bitmap> picture = Bitmap::readPng(dir.file(std::string("out/") + file.path), error);
        ASSERT_TRUE(picture) << file.path << ": " << error;
        EXPECT_EQ(picture->width(), file.width) << file.path;
        EXPECT_EQ(picture->height(), file.height) << file.path;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/640x960/01/help01.png"))) << "theme 1 was not asked for";
}

TEST_F(ArtBuildTest, PicturesOfThingsThatTouchTheirCanvasEdgeAreFlagged)
{
    // A circle cut by the right edge, one inside its canvas, and a background reaching every edge.
    dir.write("art/cut.svg", svg(20, 20, R"(<circle cx="16" cy="10" r="8" fill="#ff00ff"/>)"));
    // This circle spans 4 to 16 on a canvas of 20 and stays clear of every edge. The one above
    // spans x 8 to 24 and is cut on the right, but spans y 2 to 18, so the right edge is the only
    // one to report.
    dir.write("art/whole.svg", svg(20, 20, R"(<circle cx="10" cy="10" r="6" fill="#ff00ff"/>)"));
    dir.write("art/wall.svg", svg(20, 20, R"(<rect width="20" height="20" fill="#884422"/>)"));
    ASSERT_TRUE(build(manifestWithSheets(sheetEntry("s-0", frameEntry("icon_cut.png", "cut.svg") +
                                                               frameEntry("help01.png", "whole.svg") +
                                                               frameEntry("menubg.png", "wall.svg")))))
        << error;
    EXPECT_NE(report.find("warning: s-0/icon_cut.png touches the right edge"), std::string::npos) << report;
    EXPECT_EQ(report.find("help01.png"), std::string::npos) << report;
    EXPECT_EQ(report.find("menubg.png"), std::string::npos) << "backgrounds reach their edges: " << report;
    // Searches again from just after the first warning and expects nothing more. The frame is
    // built at two densities, so a check run for each would print the warning twice.
    EXPECT_EQ(report.find("warning", report.find("warning") + 1), std::string::npos) << "one report at one density";
}

// Repeating a path is allowed as long as the entries share no theme. The sources differ in width,
// 4 against 6, so the size of each result tells which source it came from.
TEST_F(ArtBuildTest, OneImagePathTakesItsOwnSourceInEachTheme)
{
    dir.write("art/pink.svg", svg(4, 2, R"(<rect width="4" height="2" fill="#ff00ff"/>)"));
    dir.write("art/cocoa.svg", svg(6, 2, R"(<rect width="6" height="2" fill="#884422"/>)"));
    std::string images =
        "<dict><key>path</key><string>wall.png</string><key>source</key><string>pink.svg</string>"
        "<key>themes</key><array><string>0</string></array></dict>"
        "<dict><key>path</key><string>wall.png</string><key>source</key><string>cocoa.svg</string>"
        "<key>themes</key><array><string>1</string></array></dict>";
    ASSERT_TRUE(build(manifestWithSheets("", images))) << error;
    for (auto [path, width] : {std::pair{"out/320x480/00/wall.png", 4}, std::pair{"out/320x480/01/wall.png", 6}}) {
        std::optional<Bitmap> picture = Bitmap::readPng(dir.file(path), error);
        ASSERT_TRUE(picture) << path << ": " << error;
        EXPECT_EQ(picture->width(), width) << path;
    }
}

TEST_F(ArtBuildTest, MalformedManifestsAreRefusedWithAReason)
{
    // Shared by the image cases, which add only the keys under test, so each differs from a
    // well-formed entry in its themes or scale.
    std::string image = "<key>path</key><string>a.png</string><key>source</key><string>a.svg</string>";
    // Only readManifest is called on these texts, so each must be refused before anything is
    // built. In the duplicate cases it is the destination that collides: themes 0 and 1 against
    // theme 1 meet in theme 1, and two different scales still write the same file to the root.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not a property list", "hello"},
        {"no sheets", "<plist><dict/></plist>"},
        {"sheet without frames", "<plist><dict><key>sheets</key><array><dict><key>name</key><string>a</string></dict></array></dict></plist>"},
        {"sheet declared twice", manifestWithSheets(sheetEntry("a", "") + sheetEntry("a", ""))},
        {"overflow into an unknown sheet", manifestWithSheets(sheetEntry("a", "", "b"))},
        {"overflow into an earlier sheet", manifestWithSheets(sheetEntry("a", "") + sheetEntry("b", "", "a"))},
        {"image with themes and a scale",
         manifestWithSheets("", "<dict>" + image + "<key>scale</key><string>1</string><key>themes</key><array><string>0</string></array></dict>")},
        {"image with neither", manifestWithSheets("", "<dict>" + image + "</dict>")},
        {"theme that is not a number", manifestWithSheets("", "<dict>" + image + "<key>themes</key><array><string>pb</string></array></dict>")},
        {"scale of zero", manifestWithSheets("", "<dict>" + image + "<key>scale</key><string>0</string></dict>")},
        {"image written twice to one theme",
         manifestWithSheets("", "<dict>" + image + "<key>themes</key><array><string>0</string><string>1</string></array></dict>"
                                "<dict>" + image + "<key>themes</key><array><string>1</string></array></dict>")},
        {"image written twice to the root",
         manifestWithSheets("", "<dict>" + image + "<key>scale</key><string>1</string></dict><dict>" + image +
                                    "<key>scale</key><string>2</string></dict>")},
    };
    engine::LogSink previous = engine::setLogSink([](const std::string&) {});
    for (const Case& c : cases) {
        // Each case must supply its own reason, so the previous one is wiped before the file is
        // overwritten and read again.
        error.clear();
        std::string path = dir.write("bad/manifest.plist", c.text);
        EXPECT_FALSE(readManifest(path, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    engine::setLogSink(previous);
}
