/*
 * Checks a multiplex, a node that holds several layers and has one of them at a time as its child.
 * The pages write their stage callbacks into a shared journal, so tests can compare the exact
 * order in which one layer leaves and another arrives. The fixture builds the multiplex off the
 * stage; tests that need it running call runOnStage first, which gives it a parent before a frame
 * ends and the pool lets go of it.
 */
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/nodes/LayerMultiplex.h"
#include "engine/nodes/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A page that writes its stage callbacks into a journal.
class Page : public Layer {
public:
    static Page* create(std::vector<std::string>* journal, std::string name)
    {
        auto* page = new Page(journal, std::move(name));
        return createAutoreleased(page, page->init());
    }
    void onEnter() override
    {
        Layer::onEnter();
        journal_->push_back("enter " + name_);
    }
    void onEnterTransitionDidFinish() override
    {
        Layer::onEnterTransitionDidFinish();
        journal_->push_back("entered " + name_);
    }
    void onExit() override
    {
        journal_->push_back("exit " + name_);
        Layer::onExit();
    }
    void cleanup() override
    {
        journal_->push_back("cleanup " + name_);
        Layer::cleanup();
    }
    // Valid while the page is the shown one, because its parent is then the multiplex. Index 2 is
    // page c.
    void goToLast() { static_cast<LayerMultiplex*>(getParent())->switchTo(2); }

private:
    Page(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace

class MultiplexTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        for (const char* name : {"a", "b", "c"})
            pages.push_back(Page::create(&journal, name));
        // The null is skipped and takes no index: the count is 3, with b at 1 and c at 2.
        multiplex = LayerMultiplex::create({pages[0], nullptr, pages[1], pages[2]});
    }

    void runOnStage()
    {
        Scene* scene = Scene::create();
        scene->addChild(multiplex);
        Director::shared()->runWithScene(scene);
        step();
        // Drops the callbacks of the start, so a test sees those that its own switching causes.
        journal.clear();
    }

    std::vector<std::string> journal;
    std::vector<Page*> pages;
    LayerMultiplex* multiplex = nullptr;
};

TEST_F(MultiplexTest, ShowsTheFirstLayerAndSwitchesOneOffTheStageAndAnotherOn)
{
    EXPECT_EQ(multiplex->getLayerCount(), 3u);
    ASSERT_EQ(multiplex->getChildrenCount(), 1u);
    EXPECT_EQ(multiplex->getChildren()[0].get(), pages[0]);

    runOnStage();
    multiplex->switchTo(2);
    // The old layer has left, cleanup included, before the new one enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit a", "cleanup a", "enter c", "entered c"}));
    EXPECT_EQ(multiplex->getEnabledLayer(), pages[2]);
    EXPECT_EQ(multiplex->getEnabledLayerIndex(), 2u);
    ASSERT_EQ(multiplex->getChildrenCount(), 1u);
    EXPECT_EQ(multiplex->getChildren()[0].get(), pages[2]);
    EXPECT_FALSE(pages[0]->isRunning());
    EXPECT_TRUE(pages[2]->isRunning());

    journal.clear();
    multiplex->switchTo(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit c", "cleanup c", "enter a", "entered a"}));
}

// Six frames of 1/60 s make up the 0.1 s before the call. The switch then happens inside the
// page's own sequence, and the cleanup on leaving removes that sequence, so the 5 s delay does not
// linger as a running action.
TEST_F(MultiplexTest, ALayerCanSwitchAwayFromTheEndOfItsOwnActionWhichThenStops)
{
    runOnStage();
    pages[0]->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(pages[0], &Page::goToLast),
                                          DelayTime::create(5)}));
    step(6);
    EXPECT_EQ(multiplex->getEnabledLayer(), pages[2]);
    EXPECT_EQ(pages[0]->numberOfRunningActions(), 0u);
    // The page that left is kept for later.
    EXPECT_EQ(pages[0]->retainCount(), 1u);
}

TEST_F(MultiplexTest, OffTheStageSwitchingOnlyChangesTheShownLayer)
{
    multiplex->switchTo(1);
    EXPECT_EQ(multiplex->getEnabledLayer(), pages[1]);
    // Off the stage there is no exit or enter, yet the layer taken out is still cleaned up.
    EXPECT_EQ(journal, std::vector<std::string>{"cleanup a"});

    // The last index is 2, so this is refused with a log line and b stays.
    multiplex->switchTo(3);
    EXPECT_EQ(multiplex->getEnabledLayer(), pages[1]);
    EXPECT_TRUE(logged("no layer 3"));
}
