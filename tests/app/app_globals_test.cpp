/*
 * Checks what AppGlobals settles in init (menu page, tall-screen flag, language) and how a
 * language code is stored and told to the host. All tests but one drive the fixture's `globals`;
 * the first uses the process-wide shared instance and puts back what it changes.
 */
#include "app/AppGlobals.h"
#include "app/support/AppGlobalsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AppGlobalsTest : public AppGlobalsFixture {};

TEST_F(AppGlobalsTest, TheSharedInstanceRunsInitOnlyOnItsFirstUse)
{
    AppGlobals* shared = AppGlobals::sharedAppGlobals();
    uint32_t page = shared->getMenuPageToShow();
    shared->setMenuPageToShow(6);
    EXPECT_EQ(AppGlobals::sharedAppGlobals(), shared);
    EXPECT_EQ(shared->getMenuPageToShow(), 6u) << "a second init would have reset the page to 0";
    shared->setMenuPageToShow(page);
}

TEST_F(AppGlobalsTest, InitOpensOnTheMainMenuBeforeItsFirstEntrance)
{
    globals->setMenuPageToShow(3);
    EXPECT_TRUE(globals->init());
    EXPECT_EQ(globals->getMenuPageToShow(), 0u);
    EXPECT_TRUE(globals->isFirstMenuShow());
}

TEST_F(AppGlobalsTest, ATallScreenIsOneAtLeastAsTallAs720By1184)
{
    struct Case {
        int width, height;
        bool tall;
    };
    // The limit is the ratio 1184/720 = 1.6444, not a pixel count: 1000x1645 gives 1.645 and is
    // tall, 1000x1644 gives 1.644 and is not, while the small 480x800 passes with 1.667.
    const Case cases[] = {
        {720, 1184, true}, {480, 800, true},   {1000, 1645, true}, {1000, 1644, false},
        {640, 960, false}, {768, 1024, false}, {800, 1280, false}, {320, 480, false},
    };
    for (const Case& c : cases) {
        useFrame(c.width, c.height);
        globals->init();
        EXPECT_EQ(globals->isTallScreen(), c.tall) << c.width << "x" << c.height;
    }
}

TEST_F(AppGlobalsTest, OnlyJapaneseIsKeptAndEveryOtherCodeSelectsEnglish)
{
    struct Case {
        int code;
        int stored;
        const char* told;
    };
    const Case cases[] = {{8, 8, "ja"}, {1, 0, "en"}, {0, 0, "en"}, {-1, 0, "en"}, {9, 0, "en"}};
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison below also proves that the host is told exactly
        // once.
        host.languages.clear();
        globals->setCurrentLanguage(c.code);
        EXPECT_EQ(globals->getCurrentLanguage(), c.stored) << c.code;
        EXPECT_EQ(host.languages, std::vector<std::string>{c.told}) << c.code;
    }
}

TEST_F(AppGlobalsTest, InitAdoptsTheDeviceLanguage)
{
    host.deviceLanguage = kLanguageJapanese;
    globals->init();
    EXPECT_EQ(globals->getCurrentLanguage(), kLanguageJapanese);
    EXPECT_EQ(host.languages, std::vector<std::string>{"ja"});
}
