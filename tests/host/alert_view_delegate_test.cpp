#include "host/AlertViewDelegate.h"
#include "host/support/RecordingAlertDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

using Click = std::pair<int, int>;

TEST(AlertViewDelegateTest, EachDelegateHasItsOwnNonZeroHandleThatNamesIt)
{
    RecordingAlertDelegate first, second, third;
    std::set<int> handles{first.alertHandle(), second.alertHandle(), third.alertHandle()};
    EXPECT_EQ(handles.size(), 3u);
    EXPECT_EQ(handles.count(0), 0u);
    EXPECT_EQ(AlertViewDelegate::delegateForHandle(second.alertHandle()), &second);
}

TEST(AlertViewDelegateTest, APressReachesOnlyTheDelegateItNames)
{
    RecordingAlertDelegate exitDialog, resetDialog;
    EXPECT_TRUE(AlertViewDelegate::deliverClick(resetDialog.alertHandle(), 4097, 1));
    EXPECT_TRUE(AlertViewDelegate::deliverClick(resetDialog.alertHandle(), 4097, 0));
    EXPECT_EQ(resetDialog.clicks, (std::vector<Click>{{4097, 1}, {4097, 0}}));
    EXPECT_TRUE(exitDialog.clicks.empty());
}

TEST(AlertViewDelegateTest, APressForNoOrAnUnknownHandleReachesNobody)
{
    RecordingAlertDelegate listener;
    int unknown = listener.alertHandle() + 1000;
    for (int handle : {0, unknown, -1}) {
        EXPECT_FALSE(AlertViewDelegate::deliverClick(handle, 1001, 0)) << handle;
        EXPECT_EQ(AlertViewDelegate::delegateForHandle(handle), nullptr) << handle;
    }
    EXPECT_TRUE(listener.clicks.empty());
}

// A press that arrives after its receiver is gone must not touch freed memory, nor reach the
// delegate created after it.
TEST(AlertViewDelegateTest, AHandleDiesWithItsDelegateAndIsNotGivenOutAgain)
{
    auto gone = std::make_unique<RecordingAlertDelegate>();
    int handle = gone->alertHandle();
    gone.reset();
    RecordingAlertDelegate successor;
    EXPECT_NE(successor.alertHandle(), handle);
    EXPECT_FALSE(AlertViewDelegate::deliverClick(handle, 4102, 1));
    EXPECT_EQ(AlertViewDelegate::delegateForHandle(handle), nullptr);
    EXPECT_TRUE(successor.clicks.empty());
}

// A page made again in place of another answers the alerts the other left open, through every
// replacement, and the handles leave the registry with the last one.
TEST(AlertViewDelegateTest, ASuccessorAnswersTheAlertsOfTheDelegateItReplaces)
{
    auto first = std::make_unique<RecordingAlertDelegate>();
    int asked = first->alertHandle();
    auto second = std::make_unique<RecordingAlertDelegate>();
    second->takeOverAlertsOf(*first);
    first.reset();
    auto third = std::make_unique<RecordingAlertDelegate>();
    third->takeOverAlertsOf(*second);
    int secondHandle = second->alertHandle();
    second.reset();
    EXPECT_TRUE(AlertViewDelegate::deliverClick(asked, 4097, 0));
    EXPECT_TRUE(AlertViewDelegate::deliverClick(secondHandle, 4097, 1));
    EXPECT_EQ(third->clicks, (std::vector<Click>{{4097, 0}, {4097, 1}}));
    third.reset();
    for (int handle : {asked, secondHandle})
        EXPECT_EQ(AlertViewDelegate::delegateForHandle(handle), nullptr) << handle;
}

// A delegate that goes away while answering (a scene replaced from its button) leaves the
// registry in order for the others.
TEST(AlertViewDelegateTest, ADelegateMayDestroyItselfFromItsAnswer)
{
    struct SelfDestroying : AlertViewDelegate {
        void clickedButtonAtIndex(int tag, int index) override { delete this; }
    };
    auto* leaving = new SelfDestroying;
    int handle = leaving->alertHandle();
    RecordingAlertDelegate staying;
    EXPECT_TRUE(AlertViewDelegate::deliverClick(handle, 1001, 0));
    EXPECT_FALSE(AlertViewDelegate::deliverClick(handle, 1001, 0));
    EXPECT_TRUE(AlertViewDelegate::deliverClick(staying.alertHandle(), 1001, 1));
    EXPECT_EQ(staying.clicks, (std::vector<Click>{{1001, 1}}));
}
