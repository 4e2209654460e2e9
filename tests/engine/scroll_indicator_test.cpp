#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/scroll/ScrollIndicator.h"
#include "engine/scroll/ScrollView.h"
#include "finger.h"
#include "pixel_probe.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using test_finger::Finger;

// A view of 200x100 points at (60, 100) onto content of 200x400 (or 800x100 sideways) on a white
// stage, so the bar shows as the only dark pixels.
class ScrollIndicatorTest : public testing_support::EngineFixture {
protected:
    void open(ScrollViewDirection direction, Size content)
    {
        scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
        view = ScrollView::create(Size(200, 100));
        view->setPosition(60, 100);
        view->setContentSize(content);
        view->setDirection(direction);
        scene->addChild(view);
        Director::shared()->runWithScene(scene);
        step();
    }

    // Finger down at `from`, moved by `by` over `frames` frames and lifted.
    void flick(Point from, Point by, int frames)
    {
        finger.down(from);
        for (int i = 1; i <= frames; ++i) {
            finger.move(from + by * (static_cast<float>(i) / frames));
            step();
        }
        finger.up(from + by);
    }

    void advance(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }
    bool barShown() const { return bar()->isVisible() && bar()->getOpacity() > 0; }
    ScrollIndicator* bar() const { return view->getScrollIndicator(); }

    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    Finger finger;
};

TEST_F(ScrollIndicatorTest, ShowsWhileTheContentMovesAndFadesAfterItStops)
{
    open(ScrollViewDirection::Vertical, Size(200, 400));
    ASSERT_NE(bar(), nullptr);
    EXPECT_FALSE(barShown()) << "hidden until something moves";
    view->setContentOffset(view->minContainerOffset());
    step();
    EXPECT_FALSE(barShown()) << "an offset set at once is no scroll the player sees";

    finger.down({160, 150});
    finger.move({160, 170});
    finger.move({160, 190});
    step();
    ASSERT_TRUE(barShown());
    // A quarter of the content is in view: the bar is a quarter of the track, at the right edge.
    float track = 100 - 2 * ScrollIndicator::kInset;
    EXPECT_NEAR(bar()->getContentSize().height, track / 4, 0.01f);
    EXPECT_EQ(bar()->getContentSize().width, ScrollIndicator::kThickness);
    EXPECT_EQ(bar()->getPositionX(), 200 - ScrollIndicator::kInset - ScrollIndicator::kThickness);
    auto frame = pixel_probe::frame();
    auto dark = [](pixel_probe::Argb p) { return p.r < 200; };
    pixel_probe::Bounds drawn = pixel_probe::find(frame.get(), {0, 0, 640, 960}, dark);
    EXPECT_EQ(drawn.x1, (60 + 200 - ScrollIndicator::kInset) * 2) << "drawn inside the view's right edge";

    // Held still, the finger keeps the bar; let go, it stays through the glide and fades after.
    advance(ScrollIndicator::kFadeDelay / 2);
    finger.up({160, 190});
    EXPECT_TRUE(barShown());
    for (int i = 0; i < 600 && view->isScrolling(); ++i)
        step();
    ASSERT_FALSE(view->isScrolling());
    EXPECT_TRUE(barShown()) << "still there right after the content stops";
    advance(ScrollIndicator::kFadeDelay + ScrollIndicator::kFadeDuration + 0.05f);
    EXPECT_FALSE(barShown());
}

// Where the bar sits follows how far the content has gone, from the start to the end.
TEST_F(ScrollIndicatorTest, TheBarsPlaceFollowsTheOffset)
{
    struct Case {
        ScrollViewDirection direction;
        Size content;
        Point flick;
    };
    const Case cases[] = {
        {ScrollViewDirection::Vertical, Size(200, 400), {0, 20}},
        {ScrollViewDirection::Horizontal, Size(800, 100), {-20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.width);
        open(c.direction, c.content);
        view->setBounceable(false);
        bool vertical = c.direction == ScrollViewDirection::Vertical;
        // From the start (the top, or the left edge) to the far end in steps.
        view->setContentOffset(vertical ? view->minContainerOffset() : Point(0, 0));
        float last = vertical ? 1e9f : -1;
        for (int flicks = 0; flicks < 40; ++flicks) {
            flick({160, 150}, c.flick, 4);
            ASSERT_TRUE(barShown());
            float at = vertical ? bar()->getPositionY() : bar()->getPositionX();
            if (vertical)
                EXPECT_LE(at, last);
            else
                EXPECT_GE(at, last);
            last = at;
        }
        for (int i = 0; i < 600 && view->isScrolling(); ++i)
            step();
        flick({160, 150}, c.flick, 4);
        EXPECT_EQ(vertical ? bar()->getPositionY() : bar()->getPositionX() + bar()->getContentSize().width,
                  vertical ? ScrollIndicator::kInset : 200 - ScrollIndicator::kInset)
            << "at the far end";
        Director::shared()->reset();
    }
}

TEST_F(ScrollIndicatorTest, ContentThatFitsShowsNoBar)
{
    open(ScrollViewDirection::Vertical, Size(200, 80));
    flick({160, 150}, {0, 40}, 4);
    EXPECT_FALSE(barShown());
}
