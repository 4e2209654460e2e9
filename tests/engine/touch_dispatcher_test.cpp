/*
 * Checks in what order TouchDispatcher offers a touch to its delegates, which of them go on
 * hearing about it and when changes to the registrations take effect, and does the same in brief
 * for the back key. The test delegates write a line for the callbacks they record into one shared
 * Journal, so a single comparison covers the order of calls and the absence of others. press and
 * lift send the same Touch through a dispatcher owned by the fixture.
 */
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/KeypadDispatcher.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

// Answers touchBegan with the fixed value given at construction; the name tells apart the
// delegates that share a journal.
class Targeted : public TargetedTouchDelegate {
public:
    Targeted(Journal& journal, std::string name, bool claims) : journal_(journal), name_(std::move(name)), claims_(claims) {}
    bool touchBegan(Touch*) override
    {
        journal_.lines.push_back(name_ + " began");
        // Runs after the line is written and before the answer is returned, so whatever it does to
        // the dispatcher happens in the middle of a delivery.
        if (onBegan)
            onBegan();
        return claims_;
    }
    void touchMoved(Touch*) override { journal_.lines.push_back(name_ + " moved"); }
    void touchEnded(Touch*) override { journal_.lines.push_back(name_ + " ended"); }
    void touchCancelled(Touch*) override { journal_.lines.push_back(name_ + " cancelled"); }
    void touchDelegateRetain() override { ++holds; }
    void touchDelegateRelease() override { --holds; }

    std::function<void()> onBegan;
    // Retains minus releases: 1 while registered once, 0 when the dispatcher has let go.
    int holds = 0;

private:
    Journal& journal_;
    std::string name_;
    bool claims_;
};

// Records how many touches came in a call, and leaves no line for moves. Retain and release do
// nothing, as the tests keep these objects on the stack.
class Standard : public StandardTouchDelegate {
public:
    explicit Standard(Journal& journal) : journal_(journal) {}
    void touchesBegan(const std::vector<Touch*>& t) override { journal_.lines.push_back("standard began " + std::to_string(t.size())); }
    void touchesEnded(const std::vector<Touch*>& t) override { journal_.lines.push_back("standard ended " + std::to_string(t.size())); }
    void touchDelegateRetain() override {}
    void touchDelegateRelease() override {}

private:
    Journal& journal_;
};

}  // namespace

class TouchDispatcherTest : public testing_support::EngineFixture {
protected:
    TouchDispatcher dispatcher;
    Journal journal;
    Touch* touch = nullptr;

    void SetUp() override
    {
        EngineFixture::SetUp();
        touch = Touch::create(1);
        touch->setTouchInfo({10, 10});
    }
    void press() { dispatcher.touchesBegan({touch}); }
    void lift() { dispatcher.touchesEnded({touch}); }
};

TEST_F(TouchDispatcherTest, LowerPriorityNumbersAskFirstAndASwallowedTouchGoesNoFurther)
{
    Targeted block(journal, "block", true), menu(journal, "menu", true);
    Standard standard(journal);
    dispatcher.addTargetedDelegate(&block, 0, true);
    // Added second, yet asked first, because -128 is below 0. It claims the touch and swallows it,
    // so neither the block nor the standard delegate hears of it.
    dispatcher.addTargetedDelegate(&menu, -128, true);
    dispatcher.addStandardDelegate(&standard, 0);
    press();
    dispatcher.touchesMoved({touch});
    lift();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"menu began", "menu moved", "menu ended"}));
    // The delegates are locals and die before the fixture's dispatcher, so they are taken out
    // while they still exist.
    dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, UnclaimedAndUnswallowedTouchesReachLaterDelegates)
{
    Targeted passer(journal, "passer", false), watcher(journal, "watcher", true);
    Standard standard(journal);
    // Swallowing counts only for a claimed touch: this one declines, so the touch goes on and its
    // end is not reported here. The watcher claims without swallowing, which lets the standard
    // delegate have the touch as well.
    dispatcher.addTargetedDelegate(&passer, 0, true);
    dispatcher.addTargetedDelegate(&watcher, 1, false);
    dispatcher.addStandardDelegate(&standard, 0);
    press();
    lift();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"passer began", "watcher began", "standard began 1", "watcher ended",
                                                       "standard ended 1"}));
    dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, RegistrationHoldsTheDelegateAndChangesDuringDeliveryWaitForItsEnd)
{
    Targeted first(journal, "first", false), late(journal, "late", true);
    dispatcher.addTargetedDelegate(&first, 0, true);
    EXPECT_EQ(first.holds, 1);
    // The first delegate does not claim the touch, so it would be free for the late one if the
    // addition took effect at once.
    first.onBegan = [&] {
        dispatcher.addTargetedDelegate(&late, 1, true);
        dispatcher.removeDelegate(&first);
    };
    press();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first began"})) << "the late delegate waits for the next touch";
    // Both changes are in force by the time touchesBegan returns: one hold is given up and the
    // other taken.
    EXPECT_EQ(first.holds, 0);
    EXPECT_EQ(late.holds, 1);
    press();
    EXPECT_EQ(journal.lines.back(), "late began");
    dispatcher.removeAllDelegates();
    EXPECT_EQ(late.holds, 0);
}

TEST_F(TouchDispatcherTest, ADelegateRemovedWhileHoldingATouchHearsNothingMore)
{
    Targeted block(journal, "block", true);
    dispatcher.addTargetedDelegate(&block, 0, true);
    press();
    // The block has claimed the touch and would be due its end; once removed it gets neither an
    // end nor a cancel.
    dispatcher.removeDelegate(&block);
    lift();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"block began"}));
}

TEST_F(TouchDispatcherTest, NothingIsDeliveredWhileDispatchIsOff)
{
    Targeted block(journal, "block", true);
    dispatcher.addTargetedDelegate(&block, 0, true);
    dispatcher.setDispatchEvents(false);
    press();
    EXPECT_TRUE(journal.lines.empty());
    dispatcher.removeAllDelegates();
}

namespace {
class BackListener : public KeypadDelegate {
public:
    BackListener(std::vector<int>& heard, int id, KeypadDispatcher& dispatcher) : heard_(heard), id_(id), dispatcher_(dispatcher) {}
    void keyBackClicked() override
    {
        heard_.push_back(id_);
        // Takes a delegate out while the dispatcher is still going through its list.
        if (leaveOnBack)
            dispatcher_.removeDelegate(leaveOnBack);
    }
    void keypadDelegateRetain() override {}
    void keypadDelegateRelease() override {}
    KeypadDelegate* leaveOnBack = nullptr;

private:
    std::vector<int>& heard_;
    int id_;
    KeypadDispatcher& dispatcher_;
};
}  // namespace

TEST(KeypadDispatcherTest, TheBackKeyReachesRegisteredDelegatesInOrderSkippingThoseRemovedMeanwhile)
{
    KeypadDispatcher dispatcher;
    std::vector<int> heard;
    BackListener a(heard, 1, dispatcher), b(heard, 2, dispatcher), c(heard, 3, dispatcher);
    dispatcher.addDelegate(&a);
    dispatcher.addDelegate(&b);
    dispatcher.addDelegate(&c);
    // A repeated registration adds no second call: 1 appears once in the result.
    dispatcher.addDelegate(&a);
    a.leaveOnBack = &b;
    dispatcher.dispatchBackClicked();
    // The first listener removes the second before its turn, so 2 is missing while 3 is still
    // reached.
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    dispatcher.removeDelegate(&a);
    dispatcher.removeDelegate(&c);
}
