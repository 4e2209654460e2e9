/*
 * Opens the puzzle browser page through the fixture and asks it directly for preview sprites,
 * checking which thumbnail sheet is then loaded and which rectangle of it the sprite shows. The
 * cases share one browser and each needs another sheet, so every request after the first also has
 * to replace the sheet left by the one before.
 */
#include "browser_fixture.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "menus/MenuPages.h"
#include "menus/PuzzleMenu.h"

#include <gtest/gtest.h>

namespace menus_testing {
namespace {

using PuzzlePreview = BrowserFixture;

// A preview is 44 x 44 pixels of the sheet (22 points on the 2x frame of the fixture), shown at
// 0.88 of its pixel size.
TEST_F(PuzzlePreview, EachPuzzleIsCutFromItsOwnPlaceOfItsPacksSheet)
{
    struct Case {
        unsigned pack;
        unsigned puzzle;
        const char* sheetFile;
        int sheet;
        float column;
        float row;
    };
    // The sheets follow pack * 100 + puzzle / 100. Puzzle 99 of pack 1 is the last cell of sheet
    // 100, and puzzle 100 starts sheet 101 at column 0, row 0.
    const Case cases[] = {
        {1, 99, "thumb0100.png", 100, 9, 9},
        {1, 100, "thumb0101.png", 101, 0, 0},
        {0, 5, "thumb0000.png", 0, 5, 0},
    };
    auto* browser = openBrowser<PuzzleMenu>(kPuzzleMenuPage);
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(engine::Director::shared()->getContentScaleFactor(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "puzzle " << c.puzzle << " of pack " << c.pack);
        engine::Sprite* preview = browser->getPreviewSprite(c.pack, c.puzzle);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(browser->getLoadedSheet(), c.sheet);
        engine::Texture2D* sheet = engine::Director::shared()->getTextureCache().textureForKey(
            engine::FileUtils::shared().fullPathForFilename(c.sheetFile));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(preview->getTexture(), sheet);
        // Column 9, row 9 gives an origin of (198, 198) points.
        EXPECT_EQ(preview->getTextureRect(), engine::Rect(c.column * 22, c.row * 22, 22, 22));
        EXPECT_FLOAT_EQ(preview->getScale(), 2 * 0.88f);
        EXPECT_EQ(preview->getParent(), nullptr) << "a new sprite every time";
    }
}

TEST_F(PuzzlePreview, APuzzleWithoutASheetHasNoPreviewAndTheNextSheetStillLoads)
{
    auto* browser = openBrowser<PuzzleMenu>(kPuzzleMenuPage);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->getPreviewSprite(9, 0), nullptr);
    // The number of the failed sheet is kept as the loaded one, so the next request has to notice
    // a different number and load sheet 300.
    EXPECT_EQ(browser->getLoadedSheet(), 900);
    EXPECT_NE(browser->getPreviewSprite(3, 49), nullptr);
}

}  // namespace
}  // namespace menus_testing
