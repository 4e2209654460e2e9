/*
 * Drives menu pages through their entering and leaving slides in fixed frame steps and checks
 * position, depth, touch state and the order of callbacks. Pages write what happens to them into a
 * journal owned by the fixture, so a test can compare the whole sequence at once. A page's depth
 * decides the side it enters from: above zero it comes from the left and the depth drops by one,
 * otherwise it comes from the right and the depth rises by one. Leaving to the left adds one,
 * leaving to the right takes one away.
 */
#include "UiFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/finger.h"
#include "engine/nodes/Scene.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/MultiplexMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Point;

namespace {

// A page that notes its content building, the touches it gets and the steps its slides end with.
class Page : public MenuLayer {
public:
    // The journal is borrowed and must outlive the page; the page itself comes back autoreleased,
    // so a test that takes it off the stage has to hold its own reference.
    static Page* create(std::vector<std::string>* journal, std::string name)
    {
        auto* page = new Page(journal, std::move(name));
        return engine::createAutoreleased(page, page->init());
    }
    bool init() override
    {
        if (!MenuLayer::init())
            return false;
        setTouchMode(engine::TouchMode::OneByOne);
        return true;
    }
    void initMenus() override
    {
        journal_->push_back("build " + name_);
        MenuLayer::initMenus();
    }
    // Returning true claims the touch; the journal entry is the proof that the page was reachable.
    bool touchBegan(engine::Touch*) override
    {
        journal_->push_back("touch " + name_);
        return true;
    }
    void showFirst() { show(0); }
    void showSecond() { show(1); }
    void showThird() { show(2); }
    // For pages placed directly in a scene, where there is no multiplexer to switch.
    void leaveStage()
    {
        journal_->push_back("step " + name_);
        removeFromParent();
    }

private:
    Page(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void show(unsigned index)
    {
        journal_->push_back("step " + name_);
        // The cast is unchecked, so the show functions may run only while the page is a child of a
        // MultiplexMenu. The journal is written first because the switch takes this page off its
        // parent.
        static_cast<MultiplexMenu*>(getParent())->switchTo(index);
    }

    std::vector<std::string>* journal_;
    std::string name_;
};

// 0.2 s at the fixture's 1/60 s steps.
constexpr int kSlideFrames = 12;

}  // namespace

class MenuLayerTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // While this flag is set, entering pages neither slide nor change depth, so it is cleared
        // for the tests that watch slides.
        AppGlobals::sharedAppGlobals()->setFirstMenuShow(false);
        width = engine::Director::shared()->getWinSize().width;
        scene = engine::Scene::create();
        engine::Director::shared()->runWithScene(scene);
        // Tests read a page's position straight after addChild, which needs a scene that is
        // already running.
        step();
    }

    // A multiplexer of three pages on the stage; the first has entered and starts its slide.
    void showPages()
    {
        for (const char* name : {"a", "b", "c"})
            pages.push_back(Page::create(&journal, name));
        multiplex = MultiplexMenu::layerWithLayers({pages[0], pages[1], pages[2]});
        scene->addChild(multiplex);
    }

    std::vector<std::string> journal;
    // Plain pointers: a page switched out has no parent but is still read by the tests, which rely
    // on the multiplexer to keep it alive.
    std::vector<Page*> pages;
    MultiplexMenu* multiplex = nullptr;
    engine::Scene* scene = nullptr;
    float width = 0;
};

TEST_F(MenuLayerTest, AFirstEntranceSlidesInFromTheRightWithTheTouchesOffUntilItEnds)
{
    Page* page = Page::create(&journal, "a");
    page->setPosition(0, 30);
    EXPECT_EQ(page->getDepth(), -1);
    EXPECT_TRUE(page->isKeypadEnabled());
    scene->addChild(page);
    EXPECT_EQ(page->getPosition(), Point(width, 30));
    EXPECT_EQ(page->getDepth(), 0) << "the depth moves when the slide starts";

    // Halfway through the slide the page must ignore a tap; the same tap after the end is the
    // control that shows it would otherwise arrive.
    test_finger::Finger finger;
    step(kSlideFrames / 2);
    EXPECT_NEAR(page->getPositionX(), width / 2, 1e-3f) << "the slide is linear";
    EXPECT_EQ(page->getPositionY(), 30);
    EXPECT_FALSE(page->isTouchEnabled());
    finger.down({100, 100});
    finger.up({100, 100});
    EXPECT_TRUE(journal.empty()) << "a sliding page takes no touch";

    step(kSlideFrames / 2);
    EXPECT_EQ(page->getPosition(), Point(0, 30));
    EXPECT_TRUE(page->isTouchEnabled());
    finger.down({100, 100});
    finger.up({100, 100});
    EXPECT_EQ(journal, std::vector<std::string>{"touch a"});
}

TEST_F(MenuLayerTest, WhileTheFirstMenuEntranceIsPendingAnEnteringPageStaysWhereItIs)
{
    AppGlobals::sharedAppGlobals()->setFirstMenuShow(true);
    Page* page = Page::create(&journal, "a");
    page->setPosition(0, 30);
    scene->addChild(page);
    step(kSlideFrames);
    EXPECT_EQ(page->getPosition(), Point(0, 30));
    EXPECT_EQ(page->getDepth(), -1);
    EXPECT_EQ(page->numberOfRunningActions(), 0u);
}

TEST_F(MenuLayerTest, ForwardTheOldPageLeavesLeftAndBackItReturnsFromTheLeft)
{
    showPages();
    // Twelve frames finish the slide-in; one more puts its end clearly behind before the slide-out
    // begins.
    step(kSlideFrames + 1);
    Page* a = pages[0];
    Page* b = pages[1];

    a->moveOutToLeftAndCall(&Page::showSecond);
    EXPECT_EQ(a->getDepth(), 1);
    EXPECT_FALSE(a->isTouchEnabled());
    // Stopping one frame short separates the end of the slide from the moment the callback runs:
    // the index must still be 0 here and turn 1 with the next step.
    step(kSlideFrames - 1);
    EXPECT_EQ(multiplex->getEnabledLayerIndex(), 0u) << "the next page waits for the end of the slide";
    EXPECT_TRUE(journal.empty());
    step();
    EXPECT_EQ(journal, std::vector<std::string>{"step a"});
    EXPECT_EQ(a->getPositionX(), -width);
    EXPECT_EQ(multiplex->getEnabledLayerIndex(), 1u);
    EXPECT_EQ(b->getPositionX(), width) << "the new page comes in from the right";
    EXPECT_EQ(b->getDepth(), 0);

    step(kSlideFrames);
    EXPECT_EQ(b->getPositionX(), 0);
    // The way back: b leaves to the right, going from depth 0 to -1, and a, left at depth 1 by its
    // own exit, comes in from the left and drops to 0.
    b->moveOutToRightAndCall(&Page::showFirst);
    EXPECT_EQ(b->getDepth(), -1);
    step(kSlideFrames);
    EXPECT_EQ(b->getPositionX(), width);
    EXPECT_EQ(multiplex->getEnabledLayerIndex(), 0u);
    EXPECT_EQ(a->getPositionX(), -width) << "the earlier page comes back from the left";
    EXPECT_EQ(a->getDepth(), 0);
    step(kSlideFrames);
    EXPECT_EQ(a->getPositionX(), 0);
    EXPECT_TRUE(a->isTouchEnabled());
}

TEST_F(MenuLayerTest, TheSideAPageEntersFromFollowsItsDepth)
{
    struct Case {
        const char* name;
        std::vector<int> exits;  // -1 out to the left, +1 out to the right, re-entering without a slide between
        float enterAt;           // in window widths
        int depthAfterEntering;
    };
    // Each page is at depth 0 after its first entrance. Twice forward raises it to 2, so it
    // returns from the left and ends at 1. Forward then back brings it to 1 and down to 0, so it
    // enters from the right and ends at 1 again.
    const Case cases[] = {
        {"once forward", {-1}, -1, 0},
        {"once back", {+1}, +1, 0},
        {"twice forward", {-1, -1}, -1, 1},
        {"forward then back", {-1, +1}, +1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page loses its parent at each exit and is added again later, so this reference keeps
        // it alive in between.
        engine::RefPtr<Page> page = Page::create(&journal, "a");
        scene->addChild(page.get());
        step(kSlideFrames + 1);
        for (size_t i = 0; i < c.exits.size(); ++i) {
            if (i > 0) {
                // With the flag set, the page goes back on stage without a slide and with its
                // depth unchanged, so the effects of consecutive exits add up.
                AppGlobals::sharedAppGlobals()->setFirstMenuShow(true);
                scene->addChild(page.get());
                AppGlobals::sharedAppGlobals()->setFirstMenuShow(false);
            }
            if (c.exits[i] < 0)
                page->moveOutToLeftAndCall(&Page::leaveStage);
            else
                page->moveOutToRightAndCall(&Page::leaveStage);
            step(kSlideFrames);
            // A fatal check, because a page that still had its parent could not be added to the
            // scene again.
            ASSERT_EQ(page->getParent(), nullptr);
        }
        scene->addChild(page.get());
        EXPECT_EQ(page->getPositionX(), c.enterAt * width);
        EXPECT_EQ(page->getDepth(), c.depthAfterEntering);
        page->removeFromParent();
    }
}

TEST_F(MenuLayerTest, ASecondSlideOutWhileThePageLeavesIsIgnored)
{
    showPages();
    step(kSlideFrames + 1);
    Page* a = pages[0];
    a->moveOutToLeftAndCall(&Page::showSecond);
    step(kSlideFrames / 2);
    // Both calls fall in the middle of the first slide-out. Had either counted, the journal would
    // hold a second step, the third page would show, or the depth would differ from 1.
    a->moveOutToLeftAndCall(&Page::showThird);
    a->moveOutToRightAndCall(&Page::showThird);
    step(kSlideFrames);
    EXPECT_EQ(journal, std::vector<std::string>{"step a"});
    EXPECT_EQ(multiplex->getEnabledLayerIndex(), 1u);
    EXPECT_EQ(a->getDepth(), 1);
    EXPECT_EQ(a->getPositionX(), -width);
}

TEST_F(MenuLayerTest, ASlideOutDuringTheSlideInTakesOverFromWhereThePageIs)
{
    engine::RefPtr<Page> page = Page::create(&journal, "a");
    scene->addChild(page.get());
    step(kSlideFrames / 2);
    page->moveOutToRightAndCall(&Page::leaveStage);
    step(kSlideFrames / 2);
    // Six frames in, the page is at width / 2. Half of the slide from there to width covers
    // another quarter, which gives 3/4: 240 for a width of 320. A slide-in still running would
    // pull it back towards 0.
    EXPECT_NEAR(page->getPositionX(), width * 3 / 4, 1e-3f) << "only the slide-out moves the page";
    EXPECT_FALSE(page->isTouchEnabled());
    step(kSlideFrames / 2);
    EXPECT_EQ(journal, std::vector<std::string>{"step a"});
}

TEST_F(MenuLayerTest, TheMultiplexerBuildsEveryPageInOrderAndSwitchesToTheChosenOne)
{
    showPages();
    EXPECT_EQ(multiplex->getEnabledLayer(), pages[0]);
    // The first page has already been shown, yet nothing is built until this call; the journal
    // then holds one entry per page in the order they were handed over.
    multiplex->initMenus();
    EXPECT_EQ(journal, (std::vector<std::string>{"build a", "build b", "build c"}));
    for (Page* page : pages)
        EXPECT_TRUE(page->isMenusInitialised());

    multiplex->switchTo(2);
    EXPECT_EQ(pages[0]->getParent(), nullptr);
    EXPECT_EQ(pages[2]->getParent(), multiplex);
    EXPECT_EQ(pages[2]->getPositionX(), width) << "the page shown slides in";
    EXPECT_EQ(pages[1]->getDepth(), -1) << "a page never shown is untouched";
}
