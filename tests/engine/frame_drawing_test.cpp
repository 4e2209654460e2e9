/*
 * Counts the frames the director draws while steps go by, and asks it how long the loop may wait.
 * The fixture settles a scene first, so a later draw stems from what a test does. The tests then
 * change the scene or schedule callbacks, step the director, and compare the drawn-frame counter,
 * the wait or the summed time with what they expect.
 */
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/label/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"
#include "finger.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
namespace probe = pixel_probe;

namespace {

Texture2D* plainTexture(Color4B color, int pixels)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_FillRect stores the mapped value as it is, without blending, so the alpha of the colour
    // reaches the texture too.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    Texture2D* texture = Texture2D::createWithSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

// A per-frame update that changes nothing.
class Idler : public Node {
public:
    static Idler* create() { return createAutoreleased(new Idler(), true); }
    void update(float) override { ++updates; }
    int updates = 0;
};

}  // namespace

// A scene of a layer, a sprite and a label, settled: its first frames are drawn.
class FrameDrawingTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = Scene::create();
        layer = LayerColor::create(Color4B(0, 0, 80, 255));
        sprite = Sprite::createWithTexture(plainTexture(Color4B(255, 255, 255, 255), 40));
        sprite->setPosition(100, 100);
        label = LabelTTF::create("7", "", 20);
        scene->addChild(layer);
        scene->addChild(sprite);
        // A null label is left out of the scene, and the case that changes its text checks for
        // null again.
        if (label)
            scene->addChild(label);
        Director::shared()->runWithScene(scene);
        // Without these steps, the draw caused by building the scene would be charged to the first
        // change a test makes.
        step(3);
    }

    // Frames drawn by `steps` steps.
    static uint64_t drawnBy(int steps)
    {
        Director* director = Director::shared();
        // The counter runs on from earlier frames, so only the difference tells what these steps
        // drew.
        uint64_t before = director->getDrawnFrames();
        for (int i = 0; i < steps; ++i)
            director->step(1.0f / 60);
        return director->getDrawnFrames() - before;
    }

public:
    using EngineFixture::step;
    // These are public because the case lambdas reach them through a FrameDrawingTest reference,
    // which protected access from the derived test class would not allow.
    Scene* scene = nullptr;
    LayerColor* layer = nullptr;
    Sprite* sprite = nullptr;
    LabelTTF* label = nullptr;
};

TEST_F(FrameDrawingTest, AStepDrawsOnlyAfterSomethingShownHasChanged)
{
    struct Case {
        const char* name;
        std::function<void(FrameDrawingTest&)> act;
        uint64_t drawn;  // by the next 30 steps
    };
    RenderTexture* canvas = RenderTexture::create(20, 20);
    ASSERT_NE(canvas, nullptr);
    scene->addChild(canvas);
    // Draws the added canvas now, so that the first case starts with nothing pending.
    step();
    // The cases share one scene and run in order. At two pixels a point, 100.05 is a tenth of a
    // pixel off and is not drawn; 100.25 is then measured from the drawn 100, not from 100.05. The
    // zoom adds 0.05 / 30 = 0.00167 of scale a step, so it passes 0.0177 at step 11 and again at
    // step 22, and its end makes the third frame. The scene change stays last, because it replaces
    // the scene the other cases act on.
    const Case cases[] = {
        {"nothing", [](FrameDrawingTest&) {}, 0},
        {"the same position", [](FrameDrawingTest& t) { t.sprite->setPosition(100, 100); }, 0},
        {"the same scale, opacity, visibility",
         [](FrameDrawingTest& t) {
             t.sprite->setScale(1);
             t.sprite->setOpacity(255);
             t.sprite->setVisible(true);
         },
         0},
        {"a delay: only its end", [](FrameDrawingTest& t) { t.sprite->runAction(DelayTime::create(0.3f)); }, 1},
        {"a tenth of a pixel", [](FrameDrawingTest& t) { t.sprite->setPosition(100.05f, 100); }, 0},
        {"half a pixel from where it was drawn", [](FrameDrawingTest& t) { t.sprite->setPosition(100.25f, 100); }, 1},
        // Corners 28.3 pixels from the centre: a frame each 0.0177 of scale, and one at the end.
        {"a slow zoom over 30 steps", [](FrameDrawingTest& t) { t.sprite->runAction(ScaleTo::create(0.5f, 1.05f)); },
         3},
        {"an update changing nothing",
         [](FrameDrawingTest& t) {
             Idler* idler = Idler::create();
             t.scene->addChild(idler);
             idler->scheduleUpdate();
             // Takes the draw that adding the child causes, so the count covers nothing but the
             // idle updates.
             t.step();
         },
         0},
        {"a new position", [](FrameDrawingTest& t) { t.sprite->setPosition(120, 100); }, 1},
        {"a scale", [](FrameDrawingTest& t) { t.sprite->setScale(2); }, 1},
        {"a rotation", [](FrameDrawingTest& t) { t.sprite->setRotation(30); }, 1},
        {"hidden", [](FrameDrawingTest& t) { t.sprite->setVisible(false); }, 1},
        {"a colour", [](FrameDrawingTest& t) { t.layer->setColor(Color3B(80, 0, 0)); }, 1},
        {"an opacity", [](FrameDrawingTest& t) { t.layer->setOpacity(10); }, 1},
        {"a new order", [](FrameDrawingTest& t) { t.sprite->setZOrder(-5); }, 1},
        {"a child added", [](FrameDrawingTest& t) { t.scene->addChild(Node::create()); }, 1},
        {"a child removed",
         [](FrameDrawingTest& t) {
             Node* child = Node::create();
             t.scene->addChild(child);
             // Draws the addition first, which leaves the removal as the one change still to be
             // counted.
             t.step();
             child->removeFromParent();
         },
         1},
        {"another texture", [](FrameDrawingTest& t) { t.sprite->setTexture(plainTexture(Color4B(9, 9, 9, 255), 8)); }, 1},
        {"a label's text",
         [](FrameDrawingTest& t) {
             if (t.label)
                 t.label->setString("8");
         },
         1},
        {"a render texture drawn into",
         [canvas](FrameDrawingTest&) {
             if (canvas->begin())
                 canvas->end();
         },
         1},
        {"a touch", [](FrameDrawingTest&) { test_finger::Finger().down({5, 5}); }, 1},
        {"the back key", [](FrameDrawingTest&) { Director::shared()->getKeypadDispatcher().dispatchBackClicked(); }, 1},
        {"the clear colour", [](FrameDrawingTest&) { Director::shared()->setClearColor(Color4B(1, 2, 3, 255)); }, 1},
        {"a move over 10 steps", [](FrameDrawingTest& t) { t.sprite->runAction(MoveBy::create(10 / 60.0f, {50, 0})); },
         10},
        {"a scene change", [](FrameDrawingTest&) { Director::shared()->replaceScene(Scene::create()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*this);
        // Thirty steps make half a second: enough for the 0.3 s delay and the ten-step move to
        // end, and the exact length of the zoom.
        EXPECT_EQ(drawnBy(30), c.drawn);
    }
}

TEST_F(FrameDrawingTest, AFrameReadAfterAChangeShowsTheChange)
{
    layer->setColor(Color3B(200, 0, 0));
    uint64_t drawn = Director::shared()->getDrawnFrames();
    // No step runs between the change and this read, so reading the frame has to bring about the
    // draw itself. The second read below finds nothing new and must leave the counter alone.
    probe::SurfacePtr frame = probe::frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(probe::at(frame.get(), 5, 5).r, 200);
    EXPECT_EQ(Director::shared()->getDrawnFrames(), drawn + 1);
    probe::frame();
    EXPECT_EQ(Director::shared()->getDrawnFrames(), drawn + 1) << "nothing changed since";
}

// How long the frame loop may sleep: until the next scheduled callback, for ever when nothing is due,
// not at all while something needs every step.
TEST_F(FrameDrawingTest, TheLoopMayWaitUntilTheNextScheduledCallback)
{
    Director* director = Director::shared();
    Scheduler& scheduler = director->getScheduler();
    EXPECT_EQ(director->secondsUntilNextStep(), Scheduler::kNeverDue);

    struct Case {
        const char* name;
        std::function<void(Node*)> schedule;
        double wait;  // after 0.5 s of steps
    };
    // Half a second has passed when the wait is read, so the 2 s timer has 1.5 s left and the 3 s
    // delay has 2.5 s. Callbacks due at each step and running actions leave no time to sleep,
    // whereas passive updates and paused timers do not count as due.
    const Case cases[] = {
        {"a timer every 2 s",
         [&](Node* n) { scheduler.scheduleCallback(n, "t", [](float) {}, 2, kRepeatForever, 0, false); }, 1.5},
        {"once after 3 s", [&](Node* n) { scheduler.scheduleCallback(n, "t", [](float) {}, 0, 0, 3, false); }, 2.5},
        {"a timer every step", [&](Node* n) { scheduler.scheduleCallback(n, "t", [](float) {}, 0, kRepeatForever, 0, false); },
         0},
        {"an update", [&](Node* n) { scheduler.scheduleUpdate(n, 0, [](float) {}, false); }, 0},
        {"a passive update",
         [&](Node* n) { scheduler.scheduleUpdate(n, 0, [](float) {}, false, UpdateKind::Passive); },
         Scheduler::kNeverDue},
        {"an action", [](Node* n) { n->runAction(DelayTime::create(5)); }, 0},
        {"a paused timer", [&](Node* n) { scheduler.scheduleCallback(n, "t", [](float) {}, 2, kRepeatForever, 0, true); },
         Scheduler::kNeverDue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        c.schedule(node);
        // Besides passing the time, these steps draw the added node; a change still waiting to be
        // drawn would hold the wait at zero.
        step(30);
        // The marker for nothing due is compared exactly, while the other waits come from summed
        // float steps and need a tolerance.
        if (c.wait == Scheduler::kNeverDue)
            EXPECT_EQ(director->secondsUntilNextStep(), c.wait);
        else
            EXPECT_NEAR(director->secondsUntilNextStep(), c.wait, 1e-4);
        // Removing the node has to end its timers, updates and actions as well. The step after it
        // draws the removal, which would otherwise keep the wait at zero.
        node->removeFromParent();
        step();
        EXPECT_EQ(director->secondsUntilNextStep(), Scheduler::kNeverDue) << "nothing left once it is gone";
    }
    sprite->setOpacity(3);
    EXPECT_EQ(director->secondsUntilNextStep(), 0) << "a change waits for no one";
}

// The clock and the timers keep the time the steps add up to, however the steps are spaced: ten
// seconds of fixed steps and one step of ten seconds come to the same.
TEST_F(FrameDrawingTest, TimeAddsUpTheSameWhateverTheSpacingOfSteps)
{
    Director* director = Director::shared();
    // The timer has to fire ten times in both runs, so the single step of 10 s must deliver each
    // missed second as a call of its own.
    for (int steps : {600, 1}) {
        SCOPED_TRACE(steps);
        Node* node = Node::create();
        scene->addChild(node);
        int fired = 0;
        director->getScheduler().scheduleCallback(node, "tick", [&](float) { ++fired; }, 1, kRepeatForever, 0, false);
        double start = director->getTotalTime();
        for (int i = 0; i < steps; ++i)
            director->step(10.0f / static_cast<float>(steps));
        EXPECT_NEAR(director->getTotalTime() - start, 10, 1e-4);
        EXPECT_EQ(fired, 10);
        // The callback refers to the local counter, so the timer must be gone before this pass of
        // the loop ends.
        node->removeFromParent();
    }
}
