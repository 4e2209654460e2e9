#include "engine/scroll/ScrollView.h"

#include "engine/base/Log.h"
#include "engine/render/ClipScope.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rates are per frame of 1/60 s and scaled to the actual step.
constexpr float kGlideKeepPerFrame = 0.95f;      // speed kept while gliding inside the limits
constexpr float kOvershootKeepPerFrame = 0.7f;   // speed kept while gliding past an edge
constexpr float kVelocityBlend = 0.5f;           // weight of the newest frame in the finger's speed
constexpr float kStopSpeed = 15;                 // points per second below which gliding ends
constexpr float kMaxSpeed = 6000;
// How far past an edge the content may go, as a share of the view, and how stiffly a finger
// pulls it there: a pull of x shows as d * (1 - 1 / (x * c / d + 1)) for a view of length d.
constexpr float kMaxOvershoot = 0.2f;
constexpr float kPullStiffness = 0.55f;

// Where a finger that is `pull` points past an edge shows the content, and back.
float stretched(float pull, float length)
{
    if (length <= 0)
        return 0;
    return length * (1 - 1 / (pull * kPullStiffness / length + 1));
}

float unstretched(float shown, float length)
{
    if (length <= 0)
        return 0;
    // Content put further out than a pull can take it counts as pulled almost as far as it goes.
    shown = std::min(shown, length * 0.99f);
    return length / kPullStiffness * (shown / (length - shown));
}

// An offset on one axis, with what lies past [lo, hi] stretched (toShown) or restored.
float pullAxis(float value, float lo, float hi, float length, bool toShown)
{
    auto map = [&](float past) { return toShown ? stretched(past, length) : unstretched(past, length); };
    if (value > hi)
        return hi + map(value - hi);
    if (value < lo)
        return lo - map(lo - value);
    return value;
}

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize)
{
    auto* view = new ScrollView();
    return createAutoreleased(view, view->initWithViewSize(viewSize));
}

bool ScrollView::initWithViewSize(const Size& viewSize)
{
    if (!Layer::init())
        return false;
    container_ = Node::create();
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    Node::addChild(container_.get(), 0, kInvalidTag);
    indicator_ = ScrollIndicator::create();
    if (indicator_)
        Node::addChild(indicator_.get(), 1, kInvalidTag);
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size)
{
    viewSize_ = size;
    Node::setContentSize(size);
    if (container_)
        didScroll();
}

void ScrollView::setContentSize(const Size& size)
{
    // Layer::init sets a size before the container exists; that one is the view's own.
    if (container_)
        container_->setContentSize(size);
    else
        Node::setContentSize(size);
}

const Size& ScrollView::getContentSize() const
{
    return container_->getContentSize();
}

void ScrollView::addChild(Node* child, int zOrder, int tag)
{
    container_->addChild(child, zOrder, tag);
}

Point ScrollView::minContainerOffset() const
{
    float zoom = getZoomScale();
    const Size& content = getContentSize();
    return {viewSize_.width - content.width * zoom, viewSize_.height - content.height * zoom};
}

Point ScrollView::maxContainerOffset() const
{
    return {0, 0};
}

Point ScrollView::restingMin() const
{
    Point lo = minContainerOffset();
    // Narrow content rests at the left edge, short content at the top.
    return {std::min(lo.x, 0.0f), lo.y};
}

Point ScrollView::restingMax() const
{
    return {0, std::max(minContainerOffset().y, 0.0f)};
}

Point ScrollView::clampToRest(Point offset) const
{
    Point lo = restingMin(), hi = restingMax();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

bool ScrollView::isOutside(Point offset) const
{
    return clampToRest(offset) != offset;
}

Point ScrollView::limitedDirection(Point delta) const
{
    switch (direction_) {
    case ScrollViewDirection::None: return {};
    case ScrollViewDirection::Horizontal: return {delta.x, 0};
    case ScrollViewDirection::Vertical: return {0, delta.y};
    case ScrollViewDirection::Both: break;
    }
    return delta;
}

void ScrollView::setContentOffset(const Point& offset, bool animated)
{
    Point target = bounceable_ ? offset : clampToRest(offset);
    stopMotion();
    if (animated && isRunning())
        startAnimation(target);
    else
        moveContainer(target);
}

void ScrollView::scrollBy(float distance)
{
    Point offset = getContentOffset();
    if (direction_ == ScrollViewDirection::Horizontal)
        offset.x -= distance;
    else if (direction_ != ScrollViewDirection::None)
        offset.y += distance;
    stopMotion();
    moveContainer(clampToRest(offset));
}

void ScrollView::setZoomScale(float scale)
{
    if (!(scale > 0)) {
        log("ScrollView: ignoring zoom scale %g", scale);
        return;
    }
    container_->setScale(scale);
    if (delegate_)
        delegate_->scrollViewDidZoom(this);
    moveContainer(clampToRest(getContentOffset()));
}

Rect ScrollView::getViewRect() const
{
    return transformedBounds(nodeToWorldTransform(), viewSize_);
}

void ScrollView::moveContainer(Point offset)
{
    container_->setPosition(offset);
    if (indicator_ && (touch_ || decelerating_ || animating_))
        indicator_->reveal(*this);
    didScroll();
}

void ScrollView::didScroll()
{
    if (delegate_)
        delegate_->scrollViewDidScroll(this);
}

void ScrollView::startAnimation(Point target)
{
    animationFrom_ = getContentOffset();
    animationTo_ = target;
    animationElapsed_ = 0;
    animating_ = true;
    decelerating_ = false;
    scheduleUpdate();
}

void ScrollView::stopMotion()
{
    decelerating_ = false;
    animating_ = false;
    velocity_ = {};
}

bool ScrollView::touchBegan(Touch* touch)
{
    if (touch_)
        return false;
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    Point location = touch->getLocation();
    if (!getViewRect().containsPoint(location))
        return false;
    // A finger on gliding content stops it where it is; that touch is a drag from the start,
    // never a tap.
    touchMoved_ = isScrolling();
    stopMotion();
    touch_ = touch;
    touchDown_ = location;
    lastTouch_ = convertToNodeSpace(location);
    dragThisFrame_ = {};
    scheduleUpdate();
    return true;
}

void ScrollView::touchMoved(Touch* touch)
{
    if (touch != touch_)
        return;
    Point location = touch->getLocation();
    if (!touchMoved_) {
        if ((location - touchDown_).length() < kDragThreshold)
            return;
        touchMoved_ = true;
    }
    Point point = convertToNodeSpace(location);
    Point delta = limitedDirection(point - lastTouch_);
    lastTouch_ = point;

    Point offset = getContentOffset();
    Point lo = restingMin(), hi = restingMax();
    Point next;
    if (bounceable_) {
        // Move the finger's unstretched position and show it stretched past the edges.
        float fx = pullAxis(offset.x, lo.x, hi.x, viewSize_.width, false) + delta.x;
        float fy = pullAxis(offset.y, lo.y, hi.y, viewSize_.height, false) + delta.y;
        next = {pullAxis(fx, lo.x, hi.x, viewSize_.width, true), pullAxis(fy, lo.y, hi.y, viewSize_.height, true)};
    } else {
        next = clampToRest(offset + delta);
    }
    dragThisFrame_ = dragThisFrame_ + (next - offset);
    moveContainer(next);
}

void ScrollView::touchEnded(Touch* touch)
{
    if (touch != touch_)
        return;
    bool dragged = touchMoved_;
    RefPtr<ScrollView> keep = this;
    endDrag(dragged);
    if (!dragged)
        viewTapped(touch);
}

void ScrollView::touchCancelled(Touch* touch)
{
    if (touch == touch_)
        endDrag(false);
}

void ScrollView::endDrag(bool fling)
{
    touch_ = nullptr;
    touchMoved_ = false;
    Point offset = getContentOffset();
    if (isOutside(offset))
        startAnimation(clampToRest(offset));
    else if (fling && velocity_.length() >= kStopSpeed)
        decelerating_ = true;
    else
        velocity_ = {};
}

void ScrollView::update(float dt)
{
    if (dt <= 0)
        return;
    if (touch_) {
        velocity_ = velocity_ * (1 - kVelocityBlend) + dragThisFrame_ * (kVelocityBlend / dt);
        float speed = velocity_.length();
        if (speed > kMaxSpeed)
            velocity_ = velocity_ * (kMaxSpeed / speed);
        dragThisFrame_ = {};
    } else if (decelerating_) {
        decelerate(dt);
    } else if (animating_) {
        animate(dt);
    } else {
        // The motion is over: its last fraction of a pixel is drawn too.
        changed();
        unscheduleUpdate();
    }
}

void ScrollView::decelerate(float dt)
{
    Point offset = getContentOffset();
    float keepPerFrame = isOutside(offset) ? kOvershootKeepPerFrame : kGlideKeepPerFrame;
    velocity_ = velocity_ * std::pow(keepPerFrame, dt * 60);
    Point next = offset + velocity_ * dt;
    Point lo = restingMin(), hi = restingMax();
    if (bounceable_) {
        lo = lo - Point(viewSize_.width, viewSize_.height) * kMaxOvershoot;
        hi = hi + Point(viewSize_.width, viewSize_.height) * kMaxOvershoot;
    }
    Point limited{std::clamp(next.x, lo.x, hi.x), std::clamp(next.y, lo.y, hi.y)};
    if (limited.x != next.x)
        velocity_.x = 0;
    if (limited.y != next.y)
        velocity_.y = 0;
    moveContainer(limited);
    if (velocity_.length() < kStopSpeed) {
        decelerating_ = false;
        velocity_ = {};
        if (isOutside(limited))
            startAnimation(clampToRest(limited));
    }
}

void ScrollView::animate(float dt)
{
    animationElapsed_ += dt;
    float t = std::min(1.0f, animationElapsed_ / kBounceDuration);
    if (t >= 1) {
        animating_ = false;
        moveContainer(animationTo_);
        return;
    }
    float eased = 1 - (1 - t) * (1 - t);
    moveContainer(animationFrom_ + (animationTo_ - animationFrom_) * eased);
}

void ScrollView::visit(Renderer& renderer, const DrawState& parent)
{
    if (!isVisible())
        return;
    if (!clipping_) {
        Node::visit(renderer, parent);
        return;
    }
    ClipScope clip(renderer, transformedBounds(stateFor(parent).nodeToWorld, viewSize_));
    Node::visit(renderer, parent);
}

void ScrollView::touchDelegateRelease()
{
    if (touch_)
        endDrag(false);
    Layer::touchDelegateRelease();
}

void ScrollView::onExit()
{
    Layer::onExit();
    // Off the stage nothing moves the content on: leave it where it would have come to rest.
    if (isScrolling()) {
        Point rest = animating_ ? animationTo_ : clampToRest(getContentOffset());
        stopMotion();
        moveContainer(rest);
    }
    unscheduleUpdate();
}

}  // namespace engine
