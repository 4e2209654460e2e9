/*
 * Runs fades between a red and a green scene on the shared Director and checks the stage
 * callbacks, the colours on the way and when touches are let through. The scenes each hold a
 * Backdrop that writes into the fixture's journal, which the tests clear before the phase they
 * compare. Time moves only with step: the first one brings a fade onto the stage, and a fade of
 * one second then takes 60 more. The callback order shows when the old scene leaves and when the
 * new one has fully arrived.
 */
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/transition/TransitionFade.h"
#include "finger.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A full-window colour layer that claims touches and writes its stage callbacks into a journal.
class Backdrop : public LayerColor {
public:
    static Backdrop* create(std::vector<std::string>* journal, std::string name, Color4B color)
    {
        auto* backdrop = new Backdrop(journal, std::move(name));
        bool ok = backdrop->initWithColor(color, 320, 480);
        backdrop->setTouchMode(TouchMode::OneByOne);
        backdrop->setTouchEnabled(true);
        return createAutoreleased(backdrop, ok);
    }
    bool touchBegan(Touch*) override
    {
        journal_->push_back("touch " + name_);
        return true;
    }
    void onEnter() override
    {
        // On the way in the line follows the base call, on the way out it comes before it, so the
        // journal is written while the layer is on the stage.
        LayerColor::onEnter();
        journal_->push_back("enter " + name_);
    }
    void onEnterTransitionDidFinish() override
    {
        LayerColor::onEnterTransitionDidFinish();
        journal_->push_back("entered " + name_);
    }
    void onExitTransitionDidStart() override
    {
        journal_->push_back("exiting " + name_);
        LayerColor::onExitTransitionDidStart();
    }
    void onExit() override
    {
        journal_->push_back("exit " + name_);
        LayerColor::onExit();
    }
    void cleanup() override
    {
        journal_->push_back("cleanup " + name_);
        LayerColor::cleanup();
    }

private:
    Backdrop(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    std::vector<std::string>* journal_;
    std::string name_;
};

// The frame has two pixels to a point, so the middle of the 320 x 480 window is at pixel (320,
// 480). The local keeps the frame alive while it is read.
pixel_probe::Argb centre()
{
    auto frame = pixel_probe::frame();
    return pixel_probe::at(frame.get(), 320, 480);
}

}  // namespace

// A red scene running, and a green one to go to.
class TransitionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        outScene = sceneWith("red", Color4B(255, 0, 0, 255));
        inScene = sceneWith("green", Color4B(0, 255, 0, 255));
        Director::shared()->runWithScene(outScene);
        step();
        // Drops the lines from the red scene's own entry, so the tests see only what they cause.
        journal.clear();
    }

    Scene* sceneWith(const char* name, Color4B color)
    {
        Scene* scene = Scene::create();
        scene->addChild(Backdrop::create(&journal, name, color));
        // Keeps the scene alive when the director has let it go, so a test can still ask a
        // replaced scene whether it is running.
        held.emplace_back(scene);
        return scene;
    }

    void tap()
    {
        test_finger::Finger finger;
        finger.down({160, 240});
        finger.up({160, 240});
    }

    // The backdrops hold a plain pointer to this, so it is declared before the scenes in held and
    // destroyed after them.
    std::vector<std::string> journal;
    std::vector<RefPtr<Scene>> held;
    Scene* outScene = nullptr;
    Scene* inScene = nullptr;
};

TEST_F(TransitionTest, FadesThroughTheColourWithTouchesOffAndHandsOverAtTheEnd)
{
    Director* director = Director::shared();
    TransitionFade* fade = TransitionFade::create(1.0f, inScene);
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    step();
    // During the fade both scenes are on the stage: red has been told that its exit began, and
    // green has entered but not been told that its arrival is finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"exiting red", "enter green"}));
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_FALSE(director->getTouchDispatcher().isDispatchEvents());

    journal.clear();
    tap();
    // With the step above this makes 60, one short of the end. The journal also stays empty
    // because the tap was dropped.
    step(59);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(director->getRunningScene(), fade);

    step();
    EXPECT_EQ(director->getRunningScene(), inScene);
    // Red leaves the stage before green is told it has arrived, and is cleaned up last.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit red", "entered green", "cleanup red"}));
    EXPECT_TRUE(director->getTouchDispatcher().isDispatchEvents());
    EXPECT_TRUE(inScene->isRunning());
    EXPECT_FALSE(outScene->isRunning());

    journal.clear();
    tap();
    step(5);
    EXPECT_EQ(journal, std::vector<std::string>{"touch green"});
}

TEST_F(TransitionTest, TheColourCoversTheOldSceneThenUncoversTheNewOne)
{
    Director::shared()->replaceScene(TransitionFade::create(1.0f, inScene));
    step();
    EXPECT_EQ(centre().r, 255);
    step(15);  // a quarter of the way: the red half covered
    pixel_probe::Argb quarter = centre();
    // The colour goes from clear to full in 30 steps, so at 15 it covers half: 255 / 2 is about
    // 128. A steady fade changes by 8.5 a step, so a margin of 6 allows for rounding but not for
    // being a step off.
    EXPECT_NEAR(quarter.r, 128, 6);
    EXPECT_EQ(quarter.g, 0);
    step(15);  // half way: only the colour
    pixel_probe::Argb half = centre();
    EXPECT_LE(half.r + half.g + half.b, 3);
    step(15);
    pixel_probe::Argb threeQuarters = centre();
    EXPECT_EQ(threeQuarters.r, 0);
    EXPECT_NEAR(threeQuarters.g, 128, 6);
    step(15);
    EXPECT_EQ(centre().g, 255);
}

TEST_F(TransitionTest, AnotherColourCanBeChosen)
{
    Director::shared()->replaceScene(TransitionFade::create(1.0f, inScene, Color3B(255, 255, 255)));
    // One step to bring the fade on and 30 to reach the middle, where only the chosen colour
    // shows.
    step(31);
    pixel_probe::Argb half = centre();
    EXPECT_GE(half.r, 250);
    EXPECT_GE(half.g, 250);
    EXPECT_GE(half.b, 250);
}

TEST_F(TransitionTest, TheFirstSceneMayArriveThroughAFade)
{
    Director::shared()->reset();
    // Resetting may take the red scene off the stage, and its lines do not belong to the arrival
    // checked here.
    journal.clear();
    Director::shared()->runWithScene(TransitionFade::create(0.5f, inScene));
    // Half a second is 30 steps after the one that starts the fade; one more is to spare.
    step(32);
    EXPECT_EQ(Director::shared()->getRunningScene(), inScene);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter green", "entered green"}));
}

TEST_F(TransitionTest, IsNotMadeWithoutASceneOrToTheRunningOne)
{
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
    EXPECT_EQ(TransitionFade::create(1.0f, outScene), nullptr);
    // A negative duration is turned down as well, though the scene itself would do.
    EXPECT_EQ(TransitionFade::create(-1.0f, inScene), nullptr);
    EXPECT_TRUE(logged("already running"));
}

TEST_F(TransitionTest, ReplacedBeforeItEndsItTakesBothScenesOffTheStage)
{
    Director* director = Director::shared();
    director->replaceScene(TransitionFade::create(1.0f, inScene));
    step(10);
    journal.clear();
    director->replaceScene(Scene::create());
    step();
    // Red was told of its exit when the fade began, so only green still gets that call, though it
    // never heard that it had arrived. Cleanup follows once both are off the stage.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit red", "exiting green", "exit green", "cleanup red",
                                                 "cleanup green"}));
    EXPECT_FALSE(inScene->isRunning());
    // The fade turned touches off and must give them back even when it is cut short.
    EXPECT_TRUE(director->getTouchDispatcher().isDispatchEvents());
}

TEST_F(TransitionTest, OnlyTheRunningTransitionHandsOver)
{
    // This fade was never handed to the director, so finishing it must leave the running scene
    // alone; the step gives a wrongly queued change time to show.
    TransitionFade::create(1.0f, inScene)->finish();
    step();
    EXPECT_EQ(Director::shared()->getRunningScene(), outScene);
}

TEST_F(TransitionTest, AScenePutInPlaceOfAFadeMidwayEntersAndTakesTouches)
{
    Director* director = Director::shared();
    director->replaceScene(TransitionFade::create(1.0f, inScene));
    step(10);
    // Made and put on while the fade still has touches switched off.
    Scene* blue = sceneWith("blue", Color4B(0, 0, 255, 255));
    director->replaceScene(blue);
    step();
    EXPECT_EQ(director->getRunningScene(), blue);
    EXPECT_TRUE(blue->isRunning());
    journal.clear();
    tap();
    step();
    EXPECT_EQ(journal, std::vector<std::string>{"touch blue"});
}
