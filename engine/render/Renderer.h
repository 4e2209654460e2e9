#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include "engine/base/SdlForward.h"

#include <vector>

namespace engine {

class MappedPicture;
class Texture2D;

// Draws textured and filled quads into the current target: the frame, or a texture that a
// render texture has made the target. Node code works in design points; the view transform
// maps them to the target's pixels (y down). Textures hold premultiplied alpha; a drawn colour
// tints the texture and its alpha is the opacity.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Design points to target pixels. The director sets it each frame; render textures swap it.
    void setViewTransform(const AffineTransform& designToPixels) { view_ = designToPixels; }
    const AffineTransform& viewTransform() const { return view_; }

    virtual void clear(Color4B color) = 0;
    // A rectangle of a texture (uv in 0..1, v down) drawn on the quad `local` of a node.
    virtual void drawTexture(Texture2D* texture, const Rect& local, const AffineTransform& nodeToWorld, float u0,
                             float v0, float u1, float v1, Color4B color, BlendMode blend) = 0;
    // A filled rectangle of a node.
    virtual void fillRect(const Rect& local, const AffineTransform& nodeToWorld, Color4B color, BlendMode blend) = 0;

    // Gives the texture the pixels of an ARGB surface (any format is converted); false when it cannot.
    virtual bool uploadTexture(Texture2D& texture, SDL_Surface* surface) = 0;
    // The same for a surface the renderer takes over and frees (a freshly decoded picture): a
    // renderer that keeps surfaces may keep its pixels instead of copying them.
    virtual bool adoptTexture(Texture2D& texture, SDL_Surface* surface);
    // The same for premultiplied pixels mapped from a file: a renderer that keeps surfaces draws from
    // the mapping itself. By default the renderer is given them with straight alpha again.
    virtual bool adoptMappedPicture(Texture2D& texture, MappedPicture& picture);
    // Gives the texture a transparent picture of that size that can become the target.
    virtual bool makeTargetTexture(Texture2D& texture, int width, int height) = 0;
    // Draws into the texture until endTarget: the view maps points of the texture's content size
    // (origin bottom-left) to its pixels, and no clip applies. Targets nest.
    bool beginTarget(Texture2D* target);
    void endTarget();
    bool isDrawingToTexture() const { return !targets_.empty(); }
    // Finishes every draw issued so far (a renderer may defer them).
    virtual void flush() {}
    // The running scene was replaced: what the renderer kept for drawing the previous one can go.
    virtual void sceneChanged() {}
    // The current target's pixels as a new ARGB8888 surface (straight alpha) the caller frees.
    virtual SDL_Surface* readPixels() = 0;

    // Clipping in design points of the current view. Pushing intersects with the clip in force;
    // popping restores it.
    void pushClip(const Rect& designRect);
    void popClip();
    bool isClipping() const { return !clips_.empty(); }
    Rect currentClip() const { return clips_.empty() ? Rect() : clips_.back(); }

    // Number of quads drawn since the last clear of the frame.
    size_t quadCount() const { return quads_; }

protected:
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The clip in pixels of the current target, or null for none.
    virtual void applyClip(const PixelRect* clip) = 0;
    virtual bool switchTarget(Texture2D* target) = 0;
    void countQuad() { ++quads_; }
    void resetQuadCount() { quads_ = 0; }
    void reapplyClip();

private:
    struct SavedTarget {
        Texture2D* texture;
        AffineTransform view;
        std::vector<Rect> clips;
    };

    AffineTransform view_;
    std::vector<Rect> clips_;
    std::vector<SavedTarget> targets_;
    size_t quads_ = 0;
};

// Straight to premultiplied alpha, in place, for an ARGB8888 surface.
void premultiplyAlpha(SDL_Surface* argb);
// Premultiplied back to straight alpha, in place.
void unpremultiplyAlpha(SDL_Surface* argb);

}  // namespace engine
