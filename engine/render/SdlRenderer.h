#pragma once

#include "engine/render/Renderer.h"

#include <SDL.h>

namespace engine {

// Draws through an SDL renderer (the window's, usually accelerated) with SDL_RenderGeometry,
// so any affine transform is exact. Blending is premultiplied where the renderer supports
// composed blend modes, straight otherwise.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);

    SDL_Renderer* sdl() const { return renderer_; }

    void clear(Color4B color) override;
    void drawTexture(Texture2D* texture, const Rect& local, const AffineTransform& nodeToWorld, float u0, float v0,
                     float u1, float v1, Color4B color, BlendMode blend) override;
    void fillRect(const Rect& local, const AffineTransform& nodeToWorld, Color4B color, BlendMode blend) override;
    bool uploadTexture(Texture2D& texture, SDL_Surface* surface) override;
    bool adoptMappedPicture(Texture2D& texture, MappedPicture& picture) override;
    bool makeTargetTexture(Texture2D& texture, int width, int height) override;
    SDL_Surface* readPixels() override;

protected:
    void applyClip(const PixelRect* clip) override;
    bool switchTarget(Texture2D* target) override;

private:
    void submit(SDL_Texture* texture, const Rect& local, const AffineTransform& nodeToWorld, float u0, float v0,
                float u1, float v1, Color4B color, BlendMode blend);
    SDL_BlendMode blendFor(BlendMode blend, bool textured) const;
    // Gives the texture an SDL texture of the ARGB8888 surface's pixels as they are.
    bool createTexture(Texture2D& texture, SDL_Surface* argb);

    SDL_Renderer* renderer_;
    bool premultiplied_ = false;
    SDL_BlendMode premultipliedNormal_ = SDL_BLENDMODE_BLEND;
    SDL_BlendMode premultipliedAdditive_ = SDL_BLENDMODE_ADD;
};

}  // namespace engine
