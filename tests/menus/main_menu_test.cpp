/*
 * Tests the main menu from the splash to the exit question: the first fade-in, the back key, the
 * texts naming the mascot, the idle pulse and the mascot's place under the title. Most tests start
 * the application through the fixture and move time on by frames or seconds, then read the page's
 * nodes or the alerts the host has recorded. Alerts pile up in the host's list, so tests compare
 * its length before and after a key press. The mascot test works on bare nodes without the
 * application.
 */
#include "MenusFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/menu/MenuItem.h"
#include "engine/transition/TransitionScene.h"
#include "menus/CreditsMenu.h"
#include "menus/MenuPages.h"
#include "menus/Splash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace menus_testing {
namespace {

// Goes through the keypad dispatcher, as a real key would, so the registered listeners decide what
// happens.
void pressBack()
{
    engine::Director::shared()->getKeypadDispatcher().dispatchBackClicked();
}

// The menu scene the running scene is or brings in.
MenuScene* menuSceneOnStage()
{
    // During a transition the running scene is the transition itself, so the incoming scene is
    // taken out of it. The result is null while the splash runs alone.
    engine::Scene* running = engine::Director::shared()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running))
        running = transition->getInScene();
    return dynamic_cast<MenuScene*>(running);
}

using MainMenuTest = MenusFixture;

// Follows the page through the whole fade from the splash and for 30 frames more, and keeps the
// farthest x it ever reached.
TEST_F(MainMenuTest, TheFirstStartFadesTheButtonsInWithoutSlidingAndClearsTheFlag)
{
    engine::RefPtr<engine::Scene> splash(Splash::scene());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getTag(), Splash::kSceneTag);

    launch([] { return Splash::scene(); });
    float farthest = 0;
    MainMenu* main = nullptr;
    // The two differ while the splash runs alone (null against the splash) and during the
    // transition (the incoming scene against the transition). They become equal once the menus run
    // by themselves. The frame limit turns a fade that never ends into a failure.
    for (int frame = 0; !main || menuSceneOnStage() != runningScene(); ++frame) {
        ASSERT_LT(frame, 600) << "the fade never ended";
        step();
        if (MenuScene* scene = menuSceneOnStage()) {
            // The fixture's pointer is set by hand because the splash made these menus. The
            // position is sampled on every frame, since a slide could be over before the fade is.
            menus = scene;
            main = mainMenu();
            farthest = std::max(farthest, std::abs(main->getPositionX()));
        }
    }
    EXPECT_EQ(menus->getTag(), MenuScene::kSceneTag);
    EXPECT_FALSE(globals()->isFirstMenuShow());
    EXPECT_EQ(main->getDepth(), 0) << "counted as the slide in from the right it replaces";
    EXPECT_FLOAT_EQ(main->getButtonMenu()->getPositionX(), winWidth() / 2);
    EXPECT_EQ(globals()->getSavedGameVersion(), AppGlobals::kSavedGameVersion);
    auto* play = main->getButtonMenu()->getChildByTag(MainMenu::kPlayTag);
    ASSERT_NE(play, nullptr);
    // Read before the next frames run: by now the menus have only just taken the stage, so the
    // buttons' fade has barely begun.
    EXPECT_LT(play->getOpacity(), 128) << "the buttons start transparent";
    EXPECT_FALSE(main->isTouchEnabled());

    for (int frame = 0; frame < 30; ++frame) {
        step();
        farthest = std::max(farthest, std::abs(main->getPositionX()));
    }
    EXPECT_EQ(farthest, 0) << "the page never slides on the first start";
    EXPECT_EQ(play->getOpacity(), 255);
    EXPECT_TRUE(main->isTouchEnabled());
    EXPECT_NE(main->getActionByTag(MainMenu::kPulseTag), nullptr) << "the idle pulse follows the fade-in";
}

// The splash fades into the menus for seconds: a back key then belongs to neither scene, and the
// exit question waits until the main menu is on stage (an alert asked earlier was not drawn, yet
// took the next answer).
TEST_F(MainMenuTest, TheBackKeyDuringTheSplashAsksNothingAndTheMainMenuAsksOnceOnStage)
{
    launch([] { return Splash::scene(); });
    int frames = 0;
    for (; menuSceneOnStage() != runningScene(); ++frames) {
        ASSERT_LT(frames, 600) << "the fade never ended";
        // The key is pressed at frames 0, 20, 40 and so on. The later check for more than 20
        // frames proves that at least two presses fell into the fade.
        if (frames % 20 == 0)
            pressBack();
        step();
    }
    EXPECT_GT(frames, 20) << "the back key was pressed during the fade";
    EXPECT_TRUE(host.alerts.empty()) << "an alert was asked behind the splash";
    pressBack();
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts.front().tag, MainMenu::kExitAlertTag);
}

TEST_F(MainMenuTest, TheExitQuestionAndTheCreditsNameTheThemesOwnMascot)
{
    struct Case {
        unsigned theme;
        const char* title;
    };
    openMenus(0);
    for (const Case& c : {Case{0, "Pombi in Tarnix"}, Case{1, "Lumetta in Tarnix"}, Case{2, "Rosabel in Tarnix"}}) {
        SCOPED_TRACE(c.title);
        showMenusInTheme(c.theme, kMainMenuPage);
        advance(0.3f);
        // Earlier themes have left their alerts in the list, so only the growth by one is checked.
        size_t asked = host.alerts.size();
        pressBack();
        ASSERT_EQ(host.alerts.size(), asked + 1);
        EXPECT_EQ(host.alerts.back().message, std::string("Are you sure you want to exit  ") + c.title + "?");
        // Button 1 is No. The question has to be answered, or the back key would ask nothing for
        // the next theme.
        answerAlert(1);

        menus->getMultiplex()->switchTo(kCreditsMenuPage);
        advance(0.6f);
        auto* credits = dynamic_cast<CreditsMenu*>(page(kCreditsMenuPage));
        ASSERT_NE(credits, nullptr);
        ASSERT_NE(credits->getLine(0), nullptr);
        EXPECT_EQ(credits->getLine(0)->getString(), c.title);
    }
}

TEST_F(MainMenuTest, TheBackKeyAsksOnceUntilTheAlertIsAnsweredAndYesEndsTheApplication)
{
    openMenus(0);
    advance(0.3f);
    pressBack();
    // The second press comes while the question is still open and must not add another alert.
    pressBack();
    ASSERT_EQ(host.alerts.size(), 1u);
    const MenusHost::Alert& alert = host.alerts.front();
    EXPECT_EQ(alert.tag, MainMenu::kExitAlertTag);
    EXPECT_EQ(alert.title, "");
    EXPECT_EQ(alert.message, "Are you sure you want to exit  Pombi in Tarnix?");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Yes", "No"}));

    answerAlert(1);
    EXPECT_FALSE(engine::Director::shared()->isEnded());
    pressBack();
    ASSERT_EQ(host.alerts.size(), 2u) << "after No the question is asked again";
    // Button 0 would mean Yes, but it comes with a tag other than kExitAlertTag, so it must be
    // ignored.
    mainMenu()->clickedButtonAtIndex(4097, 0);
    EXPECT_FALSE(engine::Director::shared()->isEnded()) << "another alert's answer is not the exit's";
    answerAlert(0);
    EXPECT_TRUE(engine::Director::shared()->isEnded());
}

// The pulse, from the moment the page is shown: each button shrinks by 3.8 % over 0.7 s after its
// turn (0.14 s apart), holds for 0.91 s, grows back over 0.6 s, and it all starts again every 2.89 s.
TEST_F(MainMenuTest, TheIdlePulseShrinksEachButtonInTurnAndRepeatsEveryPeriod)
{
    openMenus(0);
    MainMenu* main = mainMenu();
    float full = main->getButtonScale();
    float shrunk = full - full * 3.8f / 100;
    // The time counts from the moment the page is shown, and the scale is the one expected then.
    struct Sample {
        float time;
        int tag;
        float scale;
    };
    // Times must ascend, because the loop only advances by the difference. Options is third in
    // turn: it starts at 0.28 s, is small from 0.98 s to 1.89 s and full again at 2.49 s, so 2.19
    // s is the middle of its growth. Play is small from 0.7 s to 1.61 s and full at 2.21 s.
    const Sample samples[] = {
        {1.2f, MainMenu::kPlayTag, shrunk},
        {1.2f, MainMenu::kOptionsTag, shrunk},
        {1.55f, MainMenu::kPlayTag, shrunk},
        {1.85f, MainMenu::kOptionsTag, shrunk},
        {2.19f, MainMenu::kOptionsTag, (shrunk + full) / 2},
        {2.3f, MainMenu::kPlayTag, full},
        {2.6f, MainMenu::kOptionsTag, full},
        {2.85f, MainMenu::kPlayTag, full},
        {2.89f + 0.75f, MainMenu::kPlayTag, shrunk},
        {2.89f + 2.6f, MainMenu::kPuzzlesTag, full},
    };
    float now = 0;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(testing::Message() << "at " << sample.time << " s, button " << sample.tag);
        advance(sample.time - now);
        now = sample.time;
        engine::Node* button = main->getButtonMenu()->getChildByTag(sample.tag);
        ASSERT_NE(button, nullptr);
        // The tolerance is 0.4 % of the full scale, about a tenth of the 3.8 % shrink, so the two
        // states cannot be confused.
        EXPECT_NEAR(button->getScale(), sample.scale, 0.004f * full);
    }
}

TEST(MainMenuMascot, AMascotReachingHigherThanTheAllowanceIsMovedDownAndOthersStay)
{
    struct Case {
        float mascotY;
        float mascotAnchorY;
        bool moves;
    };
    // The title's bottom edge is 384 - 58 = 326; the mascot's top may reach 326 + 60 = 386.
    const Case cases[] = {
        {258, 0.5f, false}, {308, 0.5f, false}, {309, 0.5f, true}, {230, 0, false}, {240, 0, true},
    };
    // The mascot is 156 high. With its anchor in the middle, y 308 puts the top at 308 + 78 = 386,
    // just allowed, and 309 is one too high. With the anchor at the bottom, 230 + 156 = 386 stays
    // and 240 moves.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mascot at y " << c.mascotY << ", anchor y " << c.mascotAnchorY);
        engine::RefPtr<engine::Node> title(engine::Node::create());
        title->setContentSize({288, 116});
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(160, 384);
        engine::RefPtr<engine::Node> mascot(engine::Node::create());
        mascot->setContentSize({150, 156});
        mascot->setAnchorPoint({0.5f, c.mascotAnchorY});
        mascot->setPosition(160, c.mascotY);
        EXPECT_EQ(MainMenu::placeMascotUnderTitle(title.get(), mascot.get()), c.moves);
        // A moved mascot is expected at y 386 - 156 = 230 for either anchor, and one within the
        // limit keeps its y.
        EXPECT_FLOAT_EQ(mascot->getPositionY(), c.moves ? 386 - 156 : c.mascotY);
        EXPECT_FLOAT_EQ(mascot->getPositionX(), 160);
    }
    // No frames run in this test, so it empties the autorelease pool itself.
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
}  // namespace menus_testing
