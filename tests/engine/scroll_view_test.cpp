/*
 * Drives a ScrollView with a simulated finger and counted frames, and checks where its content
 * ends up. An offset is the container's position with y pointing up: at 0 the content's bottom
 * edge meets the view's, and at -300 the tops meet, so a finger moving up raises the offset.
 * Finger moves act on the view at once, while glides, springs and animations advance with each
 * step. SetUp puts the view on a running scene, and the tests then set an offset, drag, lift and
 * wait for rest, in that order.
 */
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/scroll/ScrollView.h"
#include "finger.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>


using namespace engine;
using test_finger::Finger;

namespace {

// Counts the callbacks without looking at the view. The counts run on from SetUp, so a test that
// checks scrolls sets them to 0 first.
class Recorder : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

}  // namespace

// A vertical view of 200x100 points at (60, 100) onto content of 200x400, on the stage.
class ScrollViewTest : public testing_support::EngineFixture {
protected:
    // The middle of the view, which covers x 60 to 260 and y 100 to 200.
    static constexpr Point kInView{160, 150};

    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = Scene::create();
        view = ScrollView::create(Size(200, 100));
        view->setPosition(60, 100);
        view->setContentSize(Size(200, 400));
        view->setDirection(ScrollViewDirection::Vertical);
        view->setDelegate(&recorder);
        scene->addChild(view);
        Director::shared()->runWithScene(scene);
        step();
    }

    // Moves the finger from `from` by `by` in equal steps, one frame each.
    void drag(Point from, Point by, int frames)
    {
        // The finger is left down at the end, so a caller that wants a release, and with it a
        // glide, must call up itself.
        finger.down(from);
        for (int i = 1; i <= frames; ++i) {
            // The cast keeps the division from being done in integers, which would give 0 until
            // the last frame. For 60 points in 6 frames the finger stands at 10, 20 and so on up
            // to 60.
            finger.move(from + by * (static_cast<float>(i) / frames));
            step();
        }
    }

    // Frames until the content comes to rest, or -1 if it is still moving after `limit`.
    int framesUntilRest(int limit = 600)
    {
        // Rest is tested before stepping, so content already still gives 0. The default limit is
        // ten seconds of frames, and callers assert a result of at least 0 to catch the -1.
        for (int i = 0; i < limit; ++i) {
            if (!view->isScrolling())
                return i;
            step();
        }
        return -1;
    }

    // The running scene keeps both alive. A test that takes the view off the scene must hold its
    // own reference first.
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    Recorder recorder;
    Finger finger;
};

TEST_F(ScrollViewTest, OffsetsRunBetweenTheContainerLimits)
{
    EXPECT_EQ(view->getContentSize(), Size(200, 400));
    EXPECT_EQ(view->getViewSize(), Size(200, 100));
    // The lower limit is the view's size less the content's: 200 - 200 = 0 across and 100 - 400 =
    // -300 up.
    EXPECT_EQ(view->minContainerOffset(), Point(0, -300));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));

    recorder.scrolls = 0;
    view->setContentOffset({0, -120});
    EXPECT_EQ(view->getContentOffset(), Point(0, -120));
    EXPECT_EQ(view->getContainer()->getPosition(), Point(0, -120));
    EXPECT_EQ(recorder.scrolls, 1);

    // Bouncing lets the caller put the content anywhere; without it the limits hold.
    view->setContentOffset({0, 50});
    EXPECT_EQ(view->getContentOffset(), Point(0, 50));
    view->setBounceable(false);
    view->setContentOffset({30, -500});
    // Each axis is held separately: 30 goes back to 0, as the content is no wider than the view,
    // and -500 to -300.
    EXPECT_EQ(view->getContentOffset(), Point(0, -300));

    // Content smaller than the view rests with its top-left corner at the view's.
    view->setContentSize(Size(150, 60));
    view->setContentOffset({-10, -10});
    // Bouncing is still off, so the offset is corrected: 40 + 60 = 100 puts the content's top at
    // the view's top.
    EXPECT_EQ(view->getContentOffset(), Point(0, 40));
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesAfterTheBounceDuration)
{
    recorder.scrolls = 0;
    view->setContentOffset({0, -300}, true);
    // The animated call itself moves nothing; the first change comes with the next frame.
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    step(4);
    float y = view->getContentOffset().y;
    EXPECT_LT(y, 0);
    EXPECT_GT(y, -300);
    step(5);  // 9 frames of 1/60 s make the 0.15 s
    EXPECT_EQ(view->getContentOffset(), Point(0, -300));
    EXPECT_FALSE(view->isScrolling());
    // One callback for each of the nine frames, and none for the call that started the animation.
    EXPECT_EQ(recorder.scrolls, 9);
}

TEST_F(ScrollViewTest, AFingerDragsTheContentAlongTheDirectionOnly)
{
    view->setContentOffset({0, -300});
    drag(kInView, {40, 60}, 6);
    EXPECT_TRUE(view->isTouchMoved());
    // The sideways 40 is dropped and the whole 60 counts, with nothing taken off for the drag
    // threshold: -300 + 60 = -240.
    EXPECT_EQ(view->getContentOffset(), Point(0, -240));
    finger.move(kInView + Point(40, 10));
    // No step is needed here. The content follows the finger's distance from where it went down,
    // now 10 points.
    EXPECT_EQ(view->getContentOffset(), Point(0, -290));
    finger.up(kInView + Point(40, 10));
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, SmallMovesStayATap)
{
    view->setContentOffset({0, -150});
    finger.down(kInView);
    finger.move(kInView + Point(0, ScrollView::kDragThreshold - 1));
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Point(0, -150));
    finger.up(kInView);
    // Half a second of frames would show a glide if the lifted finger had started one.
    step(30);
    EXPECT_EQ(view->getContentOffset(), Point(0, -150));
}

TEST_F(ScrollViewTest, AFlingGlidesOnSlowsDownAndStops)
{
    // The limit becomes 100 - 4000 = -3900, leaving a long way to 0 so that the glide can slow
    // down by itself before an edge stops it.
    view->setContentSize(Size(200, 4000));
    view->setContentOffset({0, -3900});
    drag(kInView, {0, 80}, 4);  // 20 points a frame: 1200 points a second
    finger.up(kInView + Point(0, 80));
    float released = view->getContentOffset().y;
    EXPECT_TRUE(view->isScrolling());

    step();
    float firstStep = view->getContentOffset().y - released;
    step(30);
    // Holds a position first, and the distance covered by one frame after the subtraction below.
    float laterStep = view->getContentOffset().y;
    step();
    laterStep = view->getContentOffset().y - laterStep;
    EXPECT_GT(firstStep, 10);
    EXPECT_GT(laterStep, 0);
    EXPECT_LT(laterStep, firstStep);

    int frames = framesUntilRest();
    ASSERT_GE(frames, 0);
    float rest = view->getContentOffset().y;
    EXPECT_GT(rest, released + 200);
    step(10);
    EXPECT_EQ(view->getContentOffset().y, rest);
}

TEST_F(ScrollViewTest, ContentPulledPastAnEdgeResistsAndSpringsBack)
{
    view->setContentOffset({0, -300});
    // Pull the top of the content 60 points down past the view's top.
    drag(kInView, {0, -60}, 6);
    float shown = view->getContentOffset().y;
    EXPECT_LT(shown, -300);
    // At -360 the content would have followed the finger fully; past the edge it must move less
    // than that.
    EXPECT_GT(shown, -360);
    finger.up(kInView + Point(0, -60));
    ASSERT_GE(framesUntilRest(), 0);
    EXPECT_EQ(view->getContentOffset(), Point(0, -300));

    // A fling past the edge glides out a little and comes back as well.
    drag(kInView, {0, -60}, 2);
    view->setContentOffset({0, -200});
    drag(kInView, {0, 120}, 3);
    finger.up(kInView + Point(0, 120));
    ASSERT_GE(framesUntilRest(), 0);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
}

TEST_F(ScrollViewTest, WithoutBouncingTheContentStopsAtTheEdges)
{
    view->setBounceable(false);
    view->setContentOffset({0, -300});
    drag(kInView, {0, -60}, 6);
    EXPECT_EQ(view->getContentOffset(), Point(0, -300));
    finger.up(kInView + Point(0, -60));
    view->setContentOffset({0, -40});
    // From -40 the finger asks for 80, beyond the limit at 0, and the offset must come to rest on
    // the limit.
    drag(kInView, {0, 120}, 3);
    finger.up(kInView + Point(0, 120));
    ASSERT_GE(framesUntilRest(), 0);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreNotClaimed)
{
    view->setContentOffset({0, -150});
    // These points lie inside the view's width but above its top at y 200.
    drag({160, 300}, {0, 50}, 5);
    finger.up({160, 350});
    EXPECT_EQ(view->getContentOffset(), Point(0, -150));
    // The second drag starts inside the view's bounds, so being hidden is what must keep it from
    // being claimed.
    view->setVisible(false);
    drag(kInView, {0, 50}, 5);
    finger.up(kInView);
    EXPECT_EQ(view->getContentOffset(), Point(0, -150));
}

TEST_F(ScrollViewTest, LeavingTheStageWhileGlidingLeavesTheContentAtRest)
{
    view->setContentOffset({0, -300});
    drag(kInView, {0, -60}, 3);
    finger.up(kInView + Point(0, -60));
    // Removal drops the parent's reference, and the view is still read afterwards.
    RefPtr<ScrollView> keep = view;
    view->removeFromParent();
    EXPECT_FALSE(view->isScrolling());
    // No frame is stepped after the removal, so the pulled content must be put back on its limit
    // at once.
    EXPECT_EQ(view->getContentOffset(), Point(0, -300));
}

TEST_F(ScrollViewTest, ADragCutOffByTouchHandlingGoingOffLeavesTheViewUsable)
{
    view->setContentOffset({0, -300});
    drag(kInView, {0, -60}, 3);
    // Done with the finger still down and the content pulled past its edge. The drag must end and
    // the spring back must start without any release.
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isDragging());
    ASSERT_GE(framesUntilRest(), 0);
    EXPECT_EQ(view->getContentOffset(), Point(0, -300));
    view->setTouchEnabled(true);
    drag(kInView, {0, 50}, 5);
    EXPECT_EQ(view->getContentOffset(), Point(0, -250));
}

TEST_F(ScrollViewTest, ZoomTellsTheDelegateAndScalesTheLimits)
{
    view->setZoomScale(2);
    EXPECT_EQ(recorder.zooms, 1);
    // The content counts as 400 x 800 at this scale: 200 - 400 = -200 and 100 - 800 = -700.
    EXPECT_EQ(view->minContainerOffset(), Point(-200, -700));
}

TEST_F(ScrollViewTest, ChildrenAreClippedToTheView)
{
    // A red block far larger than the view, in the content.
    view->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 400, 400));
    // The child given to the view ends up in the container, which is why it scrolls and is clipped
    // with the content.
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 1u);
    step();
    auto frame = pixel_probe::frame();
    auto red = [](pixel_probe::Argb p) { return p.r > 200 && p.g < 50; };
    // The view covers design x 60..260, y 100..200: pixels 120..520 and 560..760 from the top.
    pixel_probe::Bounds shown = pixel_probe::find(frame.get(), {0, 0, 640, 960}, red);
    EXPECT_EQ(shown.x0, 120);
    EXPECT_EQ(shown.x1, 520);
    EXPECT_EQ(shown.y0, 560);
    EXPECT_EQ(shown.y1, 760);

    view->setClippingToBounds(false);
    step();
    frame = pixel_probe::frame();
    // This pixel is design point (300, 230): outside the view, but inside the block, which reaches
    // from (60, 100) to (460, 500).
    EXPECT_TRUE(red(pixel_probe::at(frame.get(), 600, 500)));
}
