/*
 * Limits a layer's drawing to its view size. visit takes the transform of the current drawing,
 * viewRectThrough turns the view into an upright rectangle with it, and a ClipScope holds that
 * rectangle while the base class draws. getViewRect answers the same question outside drawing,
 * using the world transform.
 */
#include "ui/pages/ClippingLayer.h"

#include "engine/render/ClipScope.h"

#include <algorithm>

using engine::Point;
using engine::Rect;
using engine::Size;

ClippingLayer* ClippingLayer::create()
{
    auto* layer = new ClippingLayer();
    return engine::createAutoreleased(layer, layer->init());
}

bool ClippingLayer::init()
{
    if (!Layer::init())
        return false;
    setViewSize(Size());
    return true;
}

void ClippingLayer::setViewSize(const Size& size)
{
    viewSize_ = size;
    setContentSize(size);
}

Rect ClippingLayer::getViewRect() const
{
    return viewRectThrough(nodeToWorldTransform());
}

Rect ClippingLayer::viewRectThrough(const engine::AffineTransform& nodeToWorld) const
{
    // All four corners are needed, as mirroring or rotation can make any of them the outermost. A
    // view 100 wide, mirrored at x 200, has corners at x 200 and 100, giving left 100 and width
    // 100.
    Point corners[] = {nodeToWorld.apply(Point(0, 0)), nodeToWorld.apply(Point(viewSize_.width, 0)),
                       nodeToWorld.apply(Point(0, viewSize_.height)),
                       nodeToWorld.apply(Point(viewSize_.width, viewSize_.height))};
    auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    auto [bottom, top] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return Rect(left, bottom, right - left, top - bottom);
}

void ClippingLayer::visit(engine::Renderer& renderer, const engine::DrawState& parent)
{
    if (!isVisible())
        return;
    // Measured through the transform this drawing uses, which is the screen's unless the layer is
    // drawn into a render texture.
    engine::ClipScope clip(renderer, viewRectThrough(stateFor(parent).nodeToWorld));
    // The clip lives until the function returns, so it covers this whole call.
    Layer::visit(renderer, parent);
}
