#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/DrawnPlace.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Touch;

// What a parent passes down while the tree is drawn.
struct DrawState {
    AffineTransform nodeToWorld;  // parent's node-to-world, in design points
    float opacity = 255;          // displayed opacity handed to children that cascade from the parent
    Color3B color;                // displayed colour handed to children
};

// The scene-graph node: a tagged, z-ordered element with a transform, children, actions and
// scheduled callbacks. Children are retained by their parent and drawn after it in z order,
// those with a negative z before it.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();

    // Identity and order.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    // Reorders the node inside its parent.
    void setZOrder(int z);

    // Hierarchy.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child);
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);

    // Geometry.
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, positive clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Scenes and layers place their bottom-left corner at the position, whatever the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    // The node's rectangle in its parent's space.
    Rect boundingBox() const;

    // Colour and opacity. Every node stores them; nodes that draw with them say so through
    // carriesColor(). A parent that cascades multiplies its children's drawn opacity and colour.
    virtual bool carriesColor() const { return false; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Transforms.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Life on the stage.
    // The director's design size has changed (the window took another shape): nodes that lay
    // themselves out by it do it again. By default the children are told, in order.
    virtual void designSizeChanged();

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and scheduled callback of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions. An action added to a node that is not on the stage waits until it enters.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Scheduling. update(dt) runs every frame after scheduleUpdate(); member callbacks run at an
    // interval. Both pause while the node is off the stage.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    template <class T>
    void schedule(void (T::*callback)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0)
    {
        scheduler().scheduleCallback(this, Scheduler::keyFor(callback),
                                     [target = static_cast<T*>(this), callback](float dt) { (target->*callback)(dt); },
                                     interval, repeat, delay, !running_);
    }
    template <class T>
    void scheduleOnce(void (T::*callback)(float), float delay)
    {
        schedule(callback, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*callback)(float))
    {
        scheduler().unscheduleCallback(this, Scheduler::keyFor(callback));
    }
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing: visit draws the node and its children in z order; draw paints the node itself.
    virtual void visit(Renderer& renderer, const DrawState& parent);
    virtual void draw(Renderer& renderer, const DrawState& self) {}

    // The order in which children with equal z arrived.
    uint32_t getOrderOfArrival() const { return orderOfArrival_; }

protected:
    Node();
    ~Node() override;

    // The state this node draws with: its transform and its displayed colour and opacity.
    DrawState stateFor(const DrawState& parent) const;
    // Tells the director that what this node shows has changed, so the next step draws. Every
    // setter of something drawn calls it when the value really changes.
    static void changed();
    // Assigns and reports a change when the value differs.
    template <class T>
    static void change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        changed();
    }
    // The same for a part of the transform, reported only when it moves the node visibly from where
    // it was last drawn: a slow zoom draws as fast as its pixels change, not at every step.
    template <class T>
    void changeTransform(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        transformChanged();
    }
    // What the node and its children cover, in the node's own space.
    Rect coveredRect() const;
    static Scheduler& scheduler();
    void sortChildren();

private:
    void detachChild(Node* child, bool cleanup);
    void transformChanged();

    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    uint32_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    bool childrenSorted_ = true;

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;

    DrawnPlace drawnPlace_;

    Color3B color_;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
};

}  // namespace engine
