#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string assetsDir()
{
    const char* assets = std::getenv("TARNIX_ASSETS");
    return assets ? assets : TARNIX_BINARY_DIR "/assets";
}

// The sheets the build made, read as the game reads them: the shared sheets at launch, then a
// theme's two sheets by the theme id + 1.
class ThemeSheetsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils::shared().setResourceRoot(assetsDir());
        engine::FileUtils::shared().setSearchPaths({});
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(ThemeSheetsTest, EveryOfferedThemeHasTheFiveBlocksAtTheirCellSizes)
{
    struct Block {
        const char* frame;
        float width;
        float height;
    } blocks[] = {{"b02000.png", 50, 100}, {"b03000.png", 50, 150}, {"b02010.png", 100, 50},
                  {"b03010.png", 150, 50}, {"b02110.png", 100, 50}};
    for (const char* folder : {"sheets/sd", "sheets/hd"}) {
        float scale = std::string(folder) == "sheets/sd" ? 1.0f : 2.0f;
        engine::Director::shared()->setContentScaleFactor(scale);
        for (int theme : {2, 0, 1}) {
            engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
            cache.removeSpriteFrames();
            for (int sheet = 0; sheet < 2; ++sheet) {
                char name[64];
                std::snprintf(name, sizeof name, "%s/theme%02d-%d.plist", folder, theme + 1, sheet);
                EXPECT_TRUE(cache.addSpriteFramesWithFile(name)) << name;
            }
            for (const Block& block : blocks) {
                engine::SpriteFrame* frame = cache.hasSpriteFrame(block.frame) ? cache.spriteFrameByName(block.frame) : nullptr;
                ASSERT_NE(frame, nullptr) << block.frame << " of theme " << theme << " in " << folder;
                EXPECT_EQ(frame->getOriginalSize(), engine::Size(block.width, block.height))
                    << block.frame << " of theme " << theme << " in " << folder;
            }
        }
    }
}

TEST_F(ThemeSheetsTest, TheSharedSheetsLoadAtBothDensitiesWithTheSplash)
{
    for (const char* folder : {"sheets/sd", "sheets/hd"}) {
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        cache.removeSpriteFrames();
        for (int sheet = 0; sheet < 3; ++sheet) {
            std::string name = std::string(folder) + "/shared-" + std::to_string(sheet) + ".plist";
            EXPECT_TRUE(cache.addSpriteFramesWithFile(name)) << name;
        }
        EXPECT_TRUE(cache.hasSpriteFrame("splash.png")) << folder;
    }
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}
