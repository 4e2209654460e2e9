#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Clips what is drawn while the scope lives to a rectangle in design points, cut down to any
// clip already in force; when the scope ends the clip before it comes back (none, if there was
// none). A node makes one on the stack in its visit() around the drawing of its children, so
// clipping nodes nest. The renderer tells the clip in force: isClipping(), currentClip().
class ClipScope {
public:
    ClipScope(Renderer& renderer, const Rect& designRect) : renderer_(renderer) { renderer_.pushClip(designRect); }
    ~ClipScope() { renderer_.popClip(); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    // The clip in force inside the scope: the rectangle cut down to the enclosing clips; empty
    // when they do not meet, and then nothing is drawn.
    Rect rect() const { return renderer_.currentClip(); }

private:
    Renderer& renderer_;
};

}  // namespace engine
