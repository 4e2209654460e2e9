#include "engine/scroll/ScrollIndicator.h"

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scroll/ScrollView.h"

#include <algorithm>

namespace engine {

namespace {

// Where the bar starts along an axis of the view and how long it is, for content of `content`
// points shown in `view` points, `scrolled` (0 to 1) of the way from the start.
struct Span {
    float start;
    float length;
};

Span spanFor(float view, float content, float scrolled)
{
    float track = view - 2 * ScrollIndicator::kInset;
    float length = std::clamp(track * view / content, std::min(ScrollIndicator::kMinLength, track), track);
    return {ScrollIndicator::kInset + (track - length) * std::clamp(scrolled, 0.0f, 1.0f), length};
}

}  // namespace

ScrollIndicator* ScrollIndicator::create()
{
    auto* bar = new ScrollIndicator();
    return createAutoreleased(bar, bar->init());
}

bool ScrollIndicator::init()
{
    if (!initWithColor(Color4B(0, 0, 0, kOpacity), 0, 0))
        return false;
    setVisible(false);
    return true;
}

bool ScrollIndicator::place(const ScrollView& view)
{
    const Size& viewSize = view.getViewSize();
    float zoom = view.getZoomScale();
    Size content(view.getContentSize().width * zoom, view.getContentSize().height * zoom);
    Point offset = view.getContentOffset();
    if (view.getDirection() == ScrollViewDirection::Horizontal) {
        if (content.width <= viewSize.width)
            return false;
        Span span = spanFor(viewSize.width, content.width, -offset.x / (content.width - viewSize.width));
        setContentSize({span.length, kThickness});
        setPosition(span.start, kInset);
        return true;
    }
    if (content.height <= viewSize.height)
        return false;
    // The offset runs from the content's top at the view's top (view - content) up to 0; the bar
    // runs from the top down.
    float fromTop = (offset.y - (viewSize.height - content.height)) / (content.height - viewSize.height);
    Span span = spanFor(viewSize.height, content.height, fromTop);
    setContentSize({kThickness, span.length});
    setPosition(viewSize.width - kInset - kThickness, viewSize.height - span.start - span.length);
    return true;
}

void ScrollIndicator::reveal(const ScrollView& view)
{
    stopAllActions();
    if (!place(view)) {
        setVisible(false);
        return;
    }
    setVisible(true);
    setOpacity(kOpacity);
    runAction(Sequence::create({DelayTime::create(kFadeDelay), FadeOut::create(kFadeDuration), Hide::create()}));
}

}  // namespace engine
