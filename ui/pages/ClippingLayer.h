#pragma once

#include "engine/nodes/Layer.h"
#include "theme/ThemedNode.h"

// A layer that draws itself and its children only inside its view rectangle: the view size from
// the layer's origin, carried to the screen through the layer's and its ancestors' transforms (a
// mirrored ancestor mirrors the rectangle). Inside another clip it draws only where both meet, and
// nowhere when they do not; the enclosing clip is in force again after it. A view size of (0, 0)
// draws nothing.
class ClippingLayer : public engine::Layer, public ThemedViewSize {
public:
    // View size (0, 0).
    static ClippingLayer* create();
    bool init() override;

    // Also the content size.
    void setViewSize(const engine::Size& size) override;
    const engine::Size& getViewSize() const { return viewSize_; }
    // The view rectangle in design points of the screen: the smallest upright rectangle holding
    // the view as the layer's transforms place it.
    engine::Rect getViewRect() const;

    void visit(engine::Renderer& renderer, const engine::DrawState& parent) override;

protected:
    ClippingLayer() = default;

private:
    engine::Rect viewRectThrough(const engine::AffineTransform& nodeToWorld) const;

    engine::Size viewSize_;
};
