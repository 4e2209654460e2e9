/*
 * Turns each textured or plain quad into four transformed vertices and hands them straight to SDL,
 * queueing nothing. The constructor finds out whether the renderer accepts two premultiplied blend
 * modes, and that one answer then decides how textures are uploaded, how vertex colours are
 * scaled, which blend mode is set and whether pixels read back are converted. These choices have
 * to agree: a premultiplied texture drawn with a straight blend would be multiplied by its alpha
 * twice.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer)
{
    // The source factor is one because the texels are already multiplied by their alpha:
    // half-transparent white arrives as 128, 128, 128, 128 and leaves 128 over black, where a
    // source-alpha factor would leave about 64.
    premultipliedNormal_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultipliedAdditive_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                                        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // Composed blend modes are a renderer feature: try one on a scratch texture.
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        // Both modes must be accepted; with only one, textures uploaded premultiplied would lack a
        // matching mode for the other kind of draw.
        premultiplied_ = SDL_SetTextureBlendMode(probe, premultipliedNormal_) == 0 &&
                         SDL_SetTextureBlendMode(probe, premultipliedAdditive_) == 0;
        SDL_DestroyTexture(probe);
    }
    if (!premultiplied_)
        log("SdlRenderer: composed blend modes unsupported; drawing with straight alpha");
}

// Untextured quads keep SDL's own modes even when the premultiplied ones work, because submit
// passes their colour unscaled.
SDL_BlendMode SdlRenderer::blendFor(BlendMode blend, bool textured) const
{
    if (premultiplied_ && textured)
        return blend == BlendMode::Additive ? premultipliedAdditive_ : premultipliedNormal_;
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void SdlRenderer::clear(Color4B color)
{
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    reapplyClip();
    if (!isDrawingToTexture())
        resetQuadCount();
}

void SdlRenderer::submit(SDL_Texture* texture, const Rect& local, const AffineTransform& nodeToWorld, float u0, float v0,
                         float u1, float v1, Color4B color, BlendMode blend)
{
    if (color.a == 0)
        return;
    AffineTransform t = viewTransform() * nodeToWorld;
    // The corners go round the quad from its local minimum; us, vs and the two triangles in
    // indices rely on that order.
    const Point corners[4] = {t.apply({local.minX(), local.minY()}), t.apply({local.maxX(), local.minY()}),
                              t.apply({local.maxX(), local.maxY()}), t.apply({local.minX(), local.maxY()})};
    // Texture v runs downwards; the quad's bottom edge takes v1.
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v1, v1, v0, v0};
    SDL_Color c{color.r, color.g, color.b, color.a};
    // The tint has to be premultiplied like the texels it multiplies: white at alpha 128 becomes
    // 128, 128, 128, 128, so that fading a sprite also scales its colour down.
    if (texture && premultiplied_)
        c = SDL_Color{static_cast<uint8_t>(color.r * color.a / 255), static_cast<uint8_t>(color.g * color.a / 255),
                      static_cast<uint8_t>(color.b * color.a / 255), color.a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = SDL_Vertex{{corners[i].x, corners[i].y}, c, {us[i], vs[i]}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    // SDL takes the blend mode from the texture for textured geometry and from the renderer for
    // the rest.
    if (texture)
        SDL_SetTextureBlendMode(texture, blendFor(blend, true));
    else
        SDL_SetRenderDrawBlendMode(renderer_, blendFor(blend, false));
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
    countQuad();
}

void SdlRenderer::drawTexture(Texture2D* texture, const Rect& local, const AffineTransform& nodeToWorld, float u0,
                              float v0, float u1, float v1, Color4B color, BlendMode blend)
{
    if (texture && texture->sdlTexture())
        submit(texture->sdlTexture(), local, nodeToWorld, u0, v0, u1, v1, color, blend);
}

void SdlRenderer::fillRect(const Rect& local, const AffineTransform& nodeToWorld, Color4B color, BlendMode blend)
{
    submit(nullptr, local, nodeToWorld, 0, 0, 0, 0, color, blend);
}

bool SdlRenderer::uploadTexture(Texture2D& texture, SDL_Surface* surface)
{
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        log("SdlRenderer: cannot convert a picture: %s", SDL_GetError());
        return false;
    }
    // Only the converted copy is changed; the caller's surface keeps its straight alpha and stays
    // the caller's.
    if (premultiplied_)
        premultiplyAlpha(argb);
    bool created = createTexture(texture, argb);
    SDL_FreeSurface(argb);
    return created;
}

bool SdlRenderer::adoptMappedPicture(Texture2D& texture, MappedPicture& picture)
{
    // A mapped picture's pixels are premultiplied already, so they can go to SDL as they are only
    // when the premultiplied modes work.
    if (!premultiplied_)
        return Renderer::adoptMappedPicture(texture, picture);
    return createTexture(texture, picture.surface());
}

bool SdlRenderer::createTexture(Texture2D& texture, SDL_Surface* argb)
{
    SDL_Texture* sdlTexture = SDL_CreateTextureFromSurface(renderer_, argb);
    if (!sdlTexture) {
        log("SdlRenderer: cannot create a texture: %s", SDL_GetError());
        return false;
    }
    // SDL has copied the pixels by now, so the surface may be freed; the texture takes over the
    // SDL texture and destroys it in its destructor.
    texture.adoptSdlTexture(sdlTexture, argb->w, argb->h);
    return true;
}

bool SdlRenderer::makeTargetTexture(Texture2D& texture, int width, int height)
{
    SDL_Texture* sdlTexture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!sdlTexture) {
        log("SdlRenderer: cannot create a %dx%d target: %s", width, height, SDL_GetError());
        return false;
    }
    texture.adoptSdlTexture(sdlTexture, width, height);
    // A new target's contents are undefined, so it is cleared to transparent, and the target in
    // use is put back for the drawing under way.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, sdlTexture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return true;
}

bool SdlRenderer::switchTarget(Texture2D* target)
{
    if (target && !target->sdlTexture())
        return false;
    return SDL_SetRenderTarget(renderer_, target ? target->sdlTexture() : nullptr) == 0;
}

SDL_Surface* SdlRenderer::readPixels()
{
    int width = 0, height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    else
        SDL_RenderGetLogicalSize(renderer_, &width, &height);
    // The logical size is zero by zero when none is set, and the output size is used then.
    if (width == 0 || height == 0)
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        log("SdlRenderer: cannot read pixels: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (premultiplied_)
        unpremultiplyAlpha(surface);
    return surface;
}

void SdlRenderer::applyClip(const PixelRect* clip)
{
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL treats an empty clip rectangle as no clip at all; an empty clip must hide everything.
    SDL_Rect rect{clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0};
    // One pixel outside the target is a real clip to SDL and lets nothing through. A clip from x
    // 50 to 50, for one, has width 0 and ends up here.
    if (rect.w <= 0 || rect.h <= 0)
        rect = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine
