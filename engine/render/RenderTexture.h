#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

#include "engine/base/SdlForward.h"

namespace engine {

// A texture of a size in points that nodes can be drawn into, shown by a sprite child centred
// on the node's position.
//
// Between begin() and end() everything drawn goes into the texture: design points of the
// texture with the origin at its bottom-left corner, y up, at the content scale; the clipping
// in force outside is put aside meanwhile, and render textures nest. What is drawn blends by
// each node's own blend mode: normal covers what is there, additive adds light (and, where the
// texture was clear, covers it as far as the light is bright). The sprite draws the picture like
// any other (it may itself draw additively).
class RenderTexture : public Node {
public:
    // Null (logged) when a side is not positive or there is no renderer.
    static RenderTexture* create(float widthPoints, float heightPoints);
    bool initWithSize(float widthPoints, float heightPoints);

    // False (logged) without a renderer or while already rendering into this texture.
    bool begin();
    bool beginWithClear(const Color4B& color);
    // Draws a node and its children as if they were the root of a scene: the node's own
    // transform places it in the texture. Only between begin() and end().
    void render(Node* node);
    void end();
    bool isRendering() const { return rendering_; }
    // Fills the whole texture with the colour, inside or outside begin() and end().
    void clear(const Color4B& color);

    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    // Linear or nearest sampling when the sprite is scaled or drawn between pixels.
    void setSmooth(bool smooth) { texture_->setSmooth(smooth); }
    bool isSmooth() const { return texture_->isSmooth(); }

    // The texture's pixels (straight alpha, row 0 at the top) as an ARGB8888 surface the
    // caller frees; null without a renderer or while rendering.
    SDL_Surface* readPixels();

protected:
    RenderTexture() = default;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    bool rendering_ = false;
};

}  // namespace engine
