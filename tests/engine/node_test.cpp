/*
 * Pins down how nodes behave: transforms, drawing order, stage callbacks, reference counts, timers
 * and the mapping of touches. The geometry is tested without a scene, while callbacks and timers
 * are tried on a running one that step advances in frames of 1/60 s. Probe nodes write what
 * happens to them into a journal and count their updates and ticks. A new node is held by the pool
 * until the frame ends, so a test that needs one for longer outside a tree has to retain it.
 */
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/touch/Touch.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records the order in which nodes draw and the lifecycle calls they receive.
class Probe : public Node {
public:
    static Probe* create(std::vector<std::string>* journal, std::string name)
    {
        auto* probe = new Probe(journal, std::move(name));
        return createAutoreleased(probe, probe->init());
    }
    void draw(Renderer&, const DrawState&) override { journal_->push_back("draw " + name_); }
    // Node::onEnter enters the children before it returns, so writing the line after it puts a
    // child's line ahead of its parent's.
    void onEnter() override
    {
        Node::onEnter();
        journal_->push_back("enter " + name_);
    }
    void onEnterTransitionDidFinish() override
    {
        Node::onEnterTransitionDidFinish();
        journal_->push_back("entered " + name_);
    }
    // Written ahead of the base call, so a parent's line comes before those of its children.
    // cleanup keeps the same order.
    void onExit() override
    {
        journal_->push_back("exit " + name_);
        Node::onExit();
    }
    void cleanup() override
    {
        journal_->push_back("cleanup " + name_);
        Node::cleanup();
    }
    void update(float) override { ++updates; }
    void tick(float) { ++ticks; }

    int updates = 0;
    int ticks = 0;

private:
    Probe(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    std::vector<std::string>* journal_;
    std::string name_;
};

// Rotation is computed in floating point, so results are compared within 0.001 instead of exactly.
void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

class NodeTest : public testing_support::EngineFixture {
protected:
    // Outlives the scene, which the fixture ends after each test.
    std::vector<std::string> journal;
};

TEST_F(NodeTest, TransformsScaleAndRotateClockwiseAboutTheAnchor)
{
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    // The anchor of this 100x50 node is its point (50, 25), and that is the point setPosition
    // places.
    expectNear(node->convertToWorldSpace({50, 25}), {200, 100});

    node->setRotation(90);  // clockwise: the right-hand edge turns to face down
    // The right-hand edge lies (50, 0) from the anchor; a clockwise quarter turn makes that (0,
    // -50), which gives (200, 50).
    expectNear(node->convertToWorldSpace({100, 25}), {200, 50});

    node->setRotation(0);
    node->setScaleX(2);
    node->setScaleY(3);
    // The corner lies (50, 25) from the anchor, scaled to (100, 75), so it lands on (300, 175).
    expectNear(node->convertToWorldSpace({100, 50}), {300, 175});
    expectNear(node->convertToNodeSpace({300, 175}), {100, 50});
    expectNear(node->convertToNodeSpaceAR({300, 175}), {50, 25});
}

TEST_F(NodeTest, LayersAndScenesPlaceTheirCornerButScaleAboutTheirCentre)
{
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
    // The centre is at (170, 260) and stays there under scaling. At half size the corner lies (80,
    // 120) from it, which gives (90, 140).
    layer->setScale(0.5f);
    expectNear(layer->convertToWorldSpace({160, 240}), {170, 260});
    expectNear(layer->convertToWorldSpace({0, 0}), {90, 140});
}

TEST_F(NodeTest, ChildTransformsComposeWithTheParents)
{
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(180);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    // The half turn sends the child's offset (10, 0) to (-10, 0), so from (100, 100) it ends at
    // (90, 100).
    expectNear(child->convertToWorldSpace({0, 0}), {90, 100});
    expectNear(child->worldToNodeTransform().apply({90, 100}), {0, 0});
}

TEST_F(NodeTest, ChildrenDrawByZThenArrivalWithNegativeZBeforeTheParent)
{
    Probe* root = Probe::create(&journal, "root");
    root->addChild(Probe::create(&journal, "a"), 1);
    root->addChild(Probe::create(&journal, "b"), -1);
    root->addChild(Probe::create(&journal, "c"), 0);
    root->addChild(Probe::create(&journal, "d"), 1);
    Node* e = Probe::create(&journal, "e");
    root->addChild(e, 5);
    // Changed after the child was added, so the order has to be worked out again: e moves from
    // last to first. a and d share z 1 and keep their order of arrival.
    e->setZOrder(-2);
    Renderer& renderer = *Director::shared()->getRenderer();
    root->visit(renderer, DrawState());
    EXPECT_EQ(journal, (std::vector<std::string>{"draw e", "draw b", "draw root", "draw c", "draw a", "draw d"}));
}

TEST_F(NodeTest, HiddenNodesDrawNeitherThemselvesNorTheirChildren)
{
    Probe* root = Probe::create(&journal, "root");
    root->addChild(Probe::create(&journal, "child"));
    root->setVisible(false);
    Renderer& renderer = *Director::shared()->getRenderer();
    root->visit(renderer, DrawState());
    EXPECT_TRUE(journal.empty());
}

TEST_F(NodeTest, StageCallbacksFollowTheTree)
{
    Scene* scene = Scene::create();
    Director::shared()->runWithScene(scene);
    step();
    Probe* parent = Probe::create(&journal, "parent");
    parent->addChild(Probe::create(&journal, "child"));
    scene->addChild(parent);
    // The scene is already running, so addChild alone brings all four callbacks, without another
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter child", "enter parent", "entered child", "entered parent"}));
    EXPECT_TRUE(parent->isRunning());

    journal.clear();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit parent", "exit child", "cleanup parent", "cleanup child"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, ParentsRetainChildrenAndThePoolReleasesAtTheEndOfTheFrame)
{
    Node* parent = Node::create();
    // Keeps the parent alive past the step, when the pool lets go of it; the release at the end
    // balances this.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child, 0, 7);
    // One reference is the pool's and one the parent's; the step takes the first away.
    EXPECT_EQ(child->retainCount(), 2u);
    step();
    EXPECT_EQ(child->retainCount(), 1u);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->release();
}

TEST_F(NodeTest, UpdatesAndTimersRunOnlyOnTheStage)
{
    Scene* scene = Scene::create();
    Director::shared()->runWithScene(scene);
    Probe* probe = Probe::create(&journal, "p");
    // The probe is outside the tree while frames run, so the test has to hold a reference itself.
    probe->retain();
    probe->scheduleUpdate();
    probe->schedule(&Probe::tick, 0.5f);
    step(10);
    EXPECT_EQ(probe->updates, 0) << "not on the stage yet";
    scene->addChild(probe);
    step(60);
    EXPECT_EQ(probe->updates, 60);
    EXPECT_EQ(probe->ticks, 2) << "every 0.5 s";

    // Without cleanup the schedule is paused and resumes on return, so the next frame gives 61.
    // With cleanup it is gone, and the count stays at 61 even back on the stage.
    probe->removeFromParentAndCleanup(false);
    step(60);
    EXPECT_EQ(probe->updates, 60) << "paused off the stage";
    scene->addChild(probe);
    step(1);
    EXPECT_EQ(probe->updates, 61) << "kept without cleanup";
    probe->removeFromParentAndCleanup(true);
    scene->addChild(probe);
    step(60);
    EXPECT_EQ(probe->updates, 61) << "cleanup unschedules";
    probe->release();
}

TEST_F(NodeTest, ScheduleOnceFiresExactlyInTheFrameThatPassesItsDelay)
{
    Scene* scene = Scene::create();
    Director::shared()->runWithScene(scene);
    step();
    Probe* probe = Probe::create(&journal, "p");
    scene->addChild(probe);
    probe->scheduleOnce(&Probe::tick, 0.2f);
    // Twelve frames of 1/60 s make 0.2 s, so eleven still fall short of the delay.
    step(11);
    EXPECT_EQ(probe->ticks, 0);
    step(1);
    EXPECT_EQ(probe->ticks, 1);
    step(60);
    EXPECT_EQ(probe->ticks, 1);
}

// The frame is 640x960 pixels with y running down, the design 320x480 points with y running up.
// Pixel (300, 660) thus becomes (150, 480 - 330) = (150, 150), and less the node's position that
// is (50, 50).
TEST_F(NodeTest, TouchLocationsMapFramePixelsToDesignPoints)
{
    Touch* touch = Touch::create(1);
    touch->setTouchInfo({0, 0});
    EXPECT_EQ(touch->getLocation(), Point(0, 480));
    touch->setTouchInfo({640, 960});
    EXPECT_EQ(touch->getLocation(), Point(320, 0));
    // Taken against the touch's previous place: (320, 0) less (0, 480).
    EXPECT_EQ(touch->getDelta(), Point(320, -480));

    Node* node = Node::create();
    node->setPosition(100, 100);
    touch->setTouchInfo({300, 660});
    EXPECT_EQ(node->convertTouchToNodeSpace(touch), Point(50, 50));
}
