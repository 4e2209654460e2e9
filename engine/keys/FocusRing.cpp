/*
 * Draws a frame round a target node that lives elsewhere in the tree. The position is worked out
 * again on each visit, so the ring follows a target that scrolls or moves without being told, and
 * hides when the target leaves the stage or an ancestor turns invisible.
 */
#include "engine/keys/FocusRing.h"

#include "engine/math/AffineTransform.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

bool isOnScreen(const Node* node)
{
    if (!node->isRunning())
        return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

}  // namespace

FocusRing* FocusRing::create()
{
    auto* ring = new FocusRing();
    return createAutoreleased(ring, ring->init());
}

bool FocusRing::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint({0, 0});
    setVisible(false);
    return true;
}

void FocusRing::setTarget(Node* target)
{
    target_ = target;
    follow();
}

bool FocusRing::isShown() const
{
    return target_ && isOnScreen(target_.get());
}

void FocusRing::follow()
{
    if (!isShown() || !getParent()) {
        setVisible(false);
        return;
    }
    // Goes through world space, because the ring and its target may have different parents.
    AffineTransform toParent = getParent()->worldToNodeTransform() * target_->nodeToWorldTransform();
    Rect box = transformedBounds(toParent, target_->getContentSize());
    setPosition(box.origin - Point(kMargin, kMargin));
    setContentSize(Size(box.size.width + 2 * kMargin, box.size.height + 2 * kMargin));
    setVisible(true);
}

void FocusRing::visit(Renderer& renderer, const DrawState& parent)
{
    // Has to run first, so that this visit already uses the new place and visibility.
    follow();
    Node::visit(renderer, parent);
}

void FocusRing::draw(Renderer& renderer, const DrawState& self)
{
    const Size size = getContentSize();
    const float t = kThickness;
    const Color4B color(self.color.r, self.color.g, self.color.b, static_cast<uint8_t>(self.opacity));
    // The horizontal bars include the corners and the vertical ones stop short of them, so no
    // pixel is blended twice when the ring is translucent.
    for (const Rect& edge : {Rect(-t, -t, size.width + 2 * t, t), Rect(-t, size.height, size.width + 2 * t, t),
                             Rect(-t, 0, t, size.height), Rect(size.width, 0, t, size.height)})
        renderer.fillRect(edge, self.nodeToWorld, color, BlendMode::Normal);
}

}  // namespace engine
