/*
 * Checks how sprites get their pictures, from sheets of named frames or from single image files,
 * and what happens when the input is missing or bad. SetUp writes a small picture and its sheet to
 * a temporary directory and makes that the resource root, so the tests use relative names. A sheet
 * has to be added to the shared SpriteFrameCache before its frames can be found by name. TearDown
 * empties that cache, so frames from one test don't reach the next, and then deletes the
 * directory.
 */
#include "engine/platform/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "support/EngineFixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The pitch is in bytes, so it is divided by 4 to count pixels. The mask drops the alpha byte. The
// surface must have 32-bit pixels and the position must lie inside it, as neither is checked.
uint32_t pixelAt(SDL_Surface* frame, int x, int y)
{
    return static_cast<const uint32_t*>(frame->pixels)[y * (frame->pitch / 4) + x] & 0xFFFFFF;
}

}  // namespace

// A sheet of two 40x40 pixel frames: red on the left, blue on the right.
class SpriteTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The process id gives test processes running side by side a directory each.
        root = fs::temp_directory_path() / ("tarnix-sprite-" + std::to_string(::getpid()));
        fs::create_directories(root / "sheets");
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 80, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 40, 40}, right{40, 0, 40, 40};
        SDL_FillRect(picture, &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
        SDL_FillRect(picture, &right, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
        IMG_SavePNG(picture, (root / "sheets" / "test.png").c_str());
        SDL_FreeSurface(picture);
        // The third frame starts at x 60 and is 40 wide, so it ends at 100, past the picture's
        // width of 80.
        write("sheets/test.plist", sheet("test.png", R"(<key>red.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>w</key><integer>40</integer><key>h</key><integer>40</integer></dict>
            <key>blue.png</key><dict><key>x</key><integer>40</integer><key>y</key><integer>0</integer><key>w</key><integer>40</integer><key>h</key><integer>40</integer></dict>
            <key>outside.png</key><dict><key>x</key><integer>60</integer><key>y</key><integer>0</integer><key>w</key><integer>40</integer><key>h</key><integer>40</integer></dict>)"));
        FileUtils::shared().setResourceRoot(root.string());
        FileUtils::shared().setSearchPaths({});
    }

    void TearDown() override
    {
        SpriteFrameCache::shared().removeSpriteFrames();
        EngineFixture::TearDown();
        fs::remove_all(root);
    }

    static std::string sheet(const std::string& texture, const std::string& frames)
    {
        // Both texts go in as they are, so they must already be valid in XML.
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>texture</key><string>" + texture +
               "</string><key>frames</key><dict>" + frames + "</dict></dict></plist>";
    }

    // Replaces an existing file. The temporary stream closes at the end of the statement, so the
    // text can be read right after, but a failed write goes unreported.
    void write(const std::string& name, const std::string& text) const { std::ofstream(root / name) << text; }

    fs::path root;
};

TEST_F(SpriteTest, FramesOfASheetDrawWhereTheSpriteStands)
{
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/test.plist"));
    Sprite* blue = Sprite::createWithSpriteFrameName("blue.png");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getContentSize(), Size(20, 20)) << "40 pixels at 2x are 20 points";
    Scene* scene = Scene::create();
    // Measured from the top, y is 480 - 380 = 100 points, or 200 pixels.
    blue->setPosition(100, 380);  // frame pixels (200, 200) at the centre
    scene->addChild(blue);
    Director::shared()->runWithScene(scene);
    step();
    SDL_Surface* frame = Director::shared()->readFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(pixelAt(frame, 200, 200), 0x0000FFu);
    // The square reaches 20 pixels to each side of 200, so its left edge is at 180 and 175 lies
    // outside.
    EXPECT_EQ(pixelAt(frame, 175, 200), 0x000000u) << "nothing outside the 40-pixel square";
    // The surface from readFrame belongs to the caller.
    SDL_FreeSurface(frame);
}

TEST_F(SpriteTest, AFrameOutsideItsPictureIsSkippedAndLogged)
{
    // One bad frame does not fail the sheet: the call still succeeds and the good frames are
    // there.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/test.plist"));
    EXPECT_TRUE(SpriteFrameCache::shared().hasSpriteFrame("red.png"));
    EXPECT_FALSE(SpriteFrameCache::shared().hasSpriteFrame("outside.png"));
    EXPECT_TRUE(logged("outside.png"));
}

TEST_F(SpriteTest, RemovingASheetForgetsItsFrames)
{
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/test.plist"));
    SpriteFrameCache::shared().removeSpriteFramesFromFile("sheets/test.plist");
    EXPECT_FALSE(SpriteFrameCache::shared().hasSpriteFrame("red.png"));
}

TEST_F(SpriteTest, MissingOrBadInputYieldsNullAndALogLine)
{
    write("sheets/broken.plist", "<plist><dict><key>texture</key>");
    // Well-formed, unlike the broken one, but it names a picture that is not in the directory.
    write("sheets/nopicture.plist", sheet("gone.png", ""));
    write("sheets/notimage.png", "this is not a picture");
    struct Case {
        const char* what;
        std::function<bool()> attempt;
    } cases[] = {
        {"missing sheet", [] { return SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/none.plist"); }},
        {"malformed sheet", [] { return SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/broken.plist"); }},
        {"sheet without picture", [] { return SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/nopicture.plist"); }},
        {"missing frame", [] { return Sprite::createWithSpriteFrameName("nothing.png") != nullptr; }},
        {"missing image", [] { return Sprite::create("sheets/nothing.png") != nullptr; }},
        {"undecodable image", [] { return Sprite::create("sheets/notimage.png") != nullptr; }},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr) != nullptr; }},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a line logged by an earlier one cannot stand in for a missing
        // line here.
        logLines.clear();
        EXPECT_FALSE(c.attempt()) << c.what;
        EXPECT_FALSE(logLines.empty()) << c.what << " is logged";
    }
}

TEST_F(SpriteTest, ImagesAreDecodedOnceAndSharedThroughTheCache)
{
    Sprite* a = Sprite::create("sheets/test.png");
    Sprite* b = Sprite::create("sheets/test.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Compares the pointers: equal content in two separate textures would not pass.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    // The whole picture of 80 x 40 pixels, at two pixels a point.
    EXPECT_EQ(a->getContentSize(), Size(40, 20));
}
