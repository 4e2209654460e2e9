#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/scroll/ScrollIndicator.h"

namespace engine {

class ScrollView;

// Told when a scroll view's content moves or is zoomed. Not retained by the view.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

// A window of viewSize onto a larger content: the container, which holds the children added to
// the view. The view's position is its bottom-left corner. The content offset is the container's
// position in the view; it runs from minContainerOffset() (view size minus content size: the
// content's top-right corner at the view's) to maxContainerOffset() (0, 0: the content's
// bottom-left corner at the view's). Content smaller than the view rests with its top-left
// corner at the view's.
//
// A finger that goes down inside the view and moves more than kDragThreshold points drags the
// content along the view's direction; on release the content glides on with the finger's speed
// and slows down. With bouncing on, the content can be pulled past its edges with growing
// resistance and springs back when let go; with bouncing off it stops at the edges. A touch
// that never passes the threshold is a tap (viewTapped), unless it went down on moving content,
// which it stops. Children are clipped to the view unless clipping is switched off. While the
// content moves by a finger, a glide or an animation, a scroll indicator shows where it is.
//
// getContentSize() and setContentSize() are the content's size; the node's own size, which
// placement and bounding boxes use, is the view size.
class ScrollView : public Layer {
public:
    static constexpr float kDragThreshold = 7;
    // The time the content takes to settle after a bounce or an animated offset change.
    static constexpr float kBounceDuration = 0.15f;

    static ScrollView* create(const Size& viewSize);
    bool initWithViewSize(const Size& viewSize);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    Node* getContainer() const { return container_.get(); }

    // Without animation the offset is set at once (kept inside the limits when bouncing is off);
    // with it the content moves there over kBounceDuration.
    void setContentOffset(const Point& offset, bool animated = false);
    Point getContentOffset() const { return container_->getPosition(); }
    // Moves the content by `distance` points along the view's direction, within the resting
    // limits: above 0 towards the content's end (what lies below, or to the right, comes in view).
    void scrollBy(float distance);
    Point minContainerOffset() const;
    Point maxContainerOffset() const;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { change(clipping_, clipping); }
    bool isClippingToBounds() const { return clipping_; }
    // Scales the content; the offset is kept inside the new limits.
    void setZoomScale(float scale);
    float getZoomScale() const { return container_->getScale(); }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // A finger is down on the view; it has moved far enough to be a drag.
    bool isDragging() const { return touch_ != nullptr; }
    bool isTouchMoved() const { return touchMoved_; }
    // The content moves without a finger: gliding, bouncing back or animating to an offset.
    bool isScrolling() const { return decelerating_ || animating_; }

    ScrollIndicator* getScrollIndicator() const { return indicator_.get(); }

    // The view's rectangle in world (design) points.
    Rect getViewRect() const;

    using Node::addChild;
    // Children go into the container.
    void addChild(Node* child, int zOrder, int tag) override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // The dispatcher lets go of the view (touch handling off, off the stage): a drag ends there.
    void touchDelegateRelease() override;

    void visit(Renderer& renderer, const DrawState& parent) override;
    void onExit() override;
    void update(float dt) override;

protected:
    ScrollView() = default;

    // Runs after every change of the offset or zoom; tells the delegate.
    virtual void didScroll();
    // A touch ended without becoming a drag.
    virtual void viewTapped(Touch* touch) {}
    // The nearest offset the content may rest at.
    Point clampToRest(Point offset) const;

private:
    Point limitedDirection(Point delta) const;
    // The lowest and highest offset the content may rest at, axis by axis.
    Point restingMin() const;
    Point restingMax() const;
    bool isOutside(Point offset) const;
    void moveContainer(Point offset);
    void startAnimation(Point target);
    void stopMotion();
    void endDrag(bool fling);
    void decelerate(float dt);
    void animate(float dt);

    RefPtr<Node> container_;
    RefPtr<ScrollIndicator> indicator_;
    Size viewSize_;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    const Touch* touch_ = nullptr;
    bool touchMoved_ = false;
    Point touchDown_;       // world point where the finger went down
    Point lastTouch_;       // last finger point in the view's space
    Point dragThisFrame_;   // how far the content was dragged since the last frame
    Point velocity_;        // points per second

    bool decelerating_ = false;
    bool animating_ = false;
    Point animationFrom_;
    Point animationTo_;
    float animationElapsed_ = 0;
};

}  // namespace engine
