/*
 * Keeps the scene tree and moves state through it. A parent retains its children, and each child
 * points back with a raw parent_. Stage callbacks, cleanup and drawing run from a node down to its
 * children, while world transforms climb the parent_ links. Setters ask the director for a redraw
 * only when a value differs, and visit() records the place that later transform changes are
 * measured against. Actions and scheduled callbacks live in the director's managers under the
 * node's pointer.
 */
#include "engine/nodes/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"

#include <algorithm>

namespace engine {

namespace {
// One counter serves all parents, so numbers stay comparable when a child moves between them. The
// first number is 1; 0 is the field's starting value.
uint32_t nextOrderOfArrival()
{
    static uint32_t counter = 0;
    return ++counter;
}
}  // namespace

Node* Node::create()
{
    auto* node = new Node();
    return createAutoreleased(node, node->init());
}

Node::Node() = default;

// Others may still hold the children, so their back pointers are cleared. The scheduled update
// callback captures this node's raw pointer, so it must be dropped here.
Node::~Node()
{
    Director* director = Director::shared();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler().unscheduleAllForTarget(this);
    for (auto& child : children_)
        child->parent_ = nullptr;
}

bool Node::init()
{
    return true;
}

Scheduler& Node::scheduler()
{
    return Director::shared()->getScheduler();
}

void Node::changed()
{
    Director::shared()->setNeedsDraw();
}

// Inside a parent, reorderChild() also marks the list for sorting; without one the value waits for
// addChild(child) to use it.
void Node::setZOrder(int z)
{
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

void Node::addChild(Node* child)
{
    if (child)
        addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder)
{
    if (child)
        addChild(child, zOrder, child->tag_);
}

// The other overloads end here. A child that already has a parent is refused, not moved, so remove
// it from the old one first.
void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        log("Node::addChild: child is null");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: child already has a parent");
        return;
    }
    child->tag_ = tag;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->parent_ = this;
    children_.emplace_back(child);
    childrenSorted_ = false;
    changed();
    // On a running node the child gets both enter callbacks at once; otherwise the node's own
    // onEnter() reaches it later through children_.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Searches direct children only. Among duplicate tags the first in the current list order wins,
// and sorting can change that order.
Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : children_)
        if (child->tag_ == tag)
            return child.get();
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_)
        parent_->removeChild(this, cleanup);
}

// The callbacks run while parent_ is still set, so they can reach the parent. Without cleanup the
// actions are only paused by onExit(), and a later onEnter() resumes them.
void Node::detachChild(Node* child, bool cleanup)
{
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    child->parent_ = nullptr;
    changed();
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == children_.end())
        return;
    // Holds the child through its callbacks and the erase below, which may drop the last other
    // reference.
    RefPtr<Node> keep = child;
    detachChild(child, cleanup);
    // The callbacks above may have changed the list.
    std::erase_if(children_, [child](const RefPtr<Node>& c) { return c.get() == child; });
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByTag: child not found with tag %d", tag);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Emptying children_ first keeps the loop clear of changes made by exit callbacks; a child
    // that one of them adds goes into the new list and stays.
    std::vector<RefPtr<Node>> removed;
    removed.swap(children_);
    for (auto& child : removed)
        detachChild(child.get(), cleanup);
}

// The fresh arrival number puts the child last among its equals, so even an unchanged z brings it
// in front of them.
void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->parent_ != this)
        return;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->zOrder_ = zOrder;
    childrenSorted_ = false;
    changed();
}

// Sorts only after an add or reorder. Children given as z/arrival 0/5, -1/9, 0/3 end up as -1/9,
// 0/3, 0/5.
void Node::sortChildren()
{
    if (childrenSorted_)
        return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->zOrder_ != b->zOrder_)
            return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

// Runs after the field is assigned. Measuring from the last drawn place lets many tiny steps add
// up until one shows.
void Node::transformChanged()
{
    if (drawnPlace_.movesVisibly(nodeToWorldTransform(), Director::shared()->designToFrameTransform(),
                                 [this] { return coveredRect(); }))
        changed();
}

// Starts from the node's own content and widens it by each child's covered area, hidden children
// included. All four corners are mapped because a child may be rotated. A 10x10 node with an
// unrotated area reaching from x 8 to 12 covers a width of 12.
Rect Node::coveredRect() const
{
    float minX = 0, minY = 0, maxX = contentSize_.width, maxY = contentSize_.height;
    for (const auto& child : children_) {
        Rect area = child->coveredRect();
        AffineTransform t = child->nodeToParentTransform();
        for (Point corner : {area.origin, Point(area.maxX(), area.minY()), Point(area.minX(), area.maxY()),
                             Point(area.maxX(), area.maxY())}) {
            Point p = t.apply(corner);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Node::setPosition(const Point& position)
{
    changeTransform(position_, position);
}

void Node::setAnchorPoint(const Point& anchor)
{
    change(anchorPoint_, anchor);
}

Point Node::getAnchorPointInPoints() const
{
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

// The size also scales the anchor offset. Any difference asks for a redraw here, without the
// visibility test that position, scale and rotation go through.
void Node::setContentSize(const Size& size)
{
    change(contentSize_, size);
}

void Node::setScale(float scale)
{
    if (scaleX_ == scale && scaleY_ == scale)
        return;
    scaleX_ = scaleY_ = scale;
    transformChanged();
}

void Node::setScaleX(float scale)
{
    changeTransform(scaleX_, scale);
}

void Node::setScaleY(float scale)
{
    changeTransform(scaleY_, scale);
}

void Node::setRotation(float degrees)
{
    changeTransform(rotation_, degrees);
}

void Node::setVisible(bool visible)
{
    change(visible_, visible);
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    change(ignoreAnchor_, ignore);
}

void Node::setColor(const Color3B& color)
{
    change(color_, color);
}

void Node::setOpacity(uint8_t opacity)
{
    change(opacity_, opacity);
}

void Node::setCascadeOpacityEnabled(bool on)
{
    change(cascadeOpacity_, on);
}

void Node::setCascadeColorEnabled(bool on)
{
    change(cascadeColor_, on);
}

// Covers the node's own content, not its children. A 100x50 node at (200, 100), anchored at its
// centre and turned by 90 degrees, gives origin (175, 50) and size 50x100.
Rect Node::boundingBox() const
{
    AffineTransform t = nodeToParentTransform();
    Point corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                        t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform Node::nodeToParentTransform() const
{
    // Scale and rotate about the anchor; the anchor lands on the position, or the bottom-left
    // corner does when the node ignores its anchor for placement.
    Point anchor = getAnchorPointInPoints();
    // With size 100x50, anchor (0.5, 0.5) and position (10, 20), the unscaled corner lands on
    // (-40, -5); when the anchor is ignored the origin becomes (60, 45) and the corner lands on
    // (10, 20).
    Point origin = ignoreAnchor_ ? position_ + anchor : position_;
    return AffineTransform::translation(origin.x, origin.y) * AffineTransform::rotationClockwise(rotation_) *
           AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // The rightmost transform applies first, so each ancestor is multiplied on the left.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return convertToNodeSpaceAR(touch->getLocation());
}

void Node::designSizeChanged()
{
    // Callbacks may change children_, so the loop walks a retained copy and the parent check skips
    // children removed meanwhile. The enter and exit walks below do the same.
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this)
            child->designSizeChanged();
}

void Node::onEnter()
{
    // Set before the children enter, so a child added by a callback is entered by addChild(); it
    // is not in the snapshot and does not enter twice.
    running_ = true;
    resumeSchedulerAndActions();
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this)
            child->onExitTransitionDidStart();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by their callbacks is not entered on a
    // node that is leaving.
    running_ = false;
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this)
            child->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> snapshot = children_;
    // There is no parent check here: a child removed during the walk is still cleaned up.
    for (auto& child : snapshot)
        child->cleanup();
}

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction: action is null");
        return nullptr;
    }
    Director::shared()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    Director::shared()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    Director::shared()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::shared()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::shared()->getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::numberOfRunningActions() const
{
    return Director::shared()->getActionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::scheduleUpdate(int priority)
{
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllSelectors()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler().pauseTarget(this);
    Director::shared()->getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler().resumeTarget(this);
    Director::shared()->getActionManager()->resumeTarget(this);
}

// Opacity stays a float, while colour channels are truncated: 200 under a parent's 128 gives 200 *
// 128 / 255 = 100. The products are computed as int, so they do not overflow a byte.
DrawState Node::stateFor(const DrawState& parent) const
{
    DrawState state;
    state.nodeToWorld = parent.nodeToWorld * nodeToParentTransform();
    state.opacity = parent.opacity * opacity_ / 255.0f;
    state.color = {static_cast<uint8_t>(parent.color.r * color_.r / 255), static_cast<uint8_t>(parent.color.g * color_.g / 255),
                   static_cast<uint8_t>(parent.color.b * color_.b / 255)};
    return state;
}

// A hidden node skips its whole subtree and keeps its old recorded place.
void Node::visit(Renderer& renderer, const DrawState& parent)
{
    if (!visible_)
        return;
    DrawState self = stateFor(parent);
    drawnPlace_.record(self.nodeToWorld);
    // What this node hands its children: its own displayed values where it cascades, else none.
    DrawState forChildren = self;
    if (!cascadeOpacity_)
        forChildren.opacity = 255;
    if (!cascadeColor_)
        forChildren.color = Color3B::white();
    // The split below relies on sorted order, as the first loop stops at the first z that is not
    // negative. With z values -2, -1, 0 and 3, two children are drawn, then the node, then the
    // other two.
    sortChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, forChildren);
    draw(renderer, self);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, forChildren);
}

}  // namespace engine
