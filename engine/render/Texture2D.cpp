/*
 * Makes textures by handing pixels to the director's renderer, which passes the storage it made
 * back through one of the adopt methods. Those record the storage, give the pixels a new revision
 * and set the size; the destructor frees storage the texture owns. Without a renderer no texture
 * can be made, and the creators return null.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <SDL_image.h>

#include <atomic>

namespace engine {

namespace {
Renderer* currentRenderer(const char* what)
{
    Renderer* renderer = Director::shared()->getRenderer();
    if (!renderer)
        log("Texture2D: no renderer to make %s", what);
    return renderer;
}
}  // namespace

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface)
{
    Renderer* renderer = currentRenderer("a texture");
    if (!renderer || !surface)
        return nullptr;
    auto* texture = new Texture2D();
    return createAutoreleased(texture, renderer->uploadTexture(*texture, surface));
}

Texture2D* Texture2D::createWithImageData(const void* data, size_t size, const std::string& nameForLog)
{
    return createWithDecodedSurface(decodeImageData(data, size, nameForLog));
}

SDL_Surface* Texture2D::decodeImageData(const void* data, size_t size, const std::string& nameForLog)
{
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 has IMG_Load_RW close the reader, on failure too.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface)
        log("Texture2D: cannot decode image '%s': %s", nameForLog.c_str(), IMG_GetError());
    return surface;
}

Texture2D* Texture2D::createWithDecodedSurface(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    Renderer* renderer = currentRenderer("a texture");
    if (!renderer) {
        // The surface was taken over by this call, so it is freed even when there is no renderer
        // to give it to.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto* texture = new Texture2D();
    return createAutoreleased(texture, renderer->adoptTexture(*texture, surface));
}

Texture2D* Texture2D::createWithMappedPicture(MappedPicture* picture)
{
    if (!picture)
        return nullptr;
    Renderer* renderer = currentRenderer("a texture");
    if (!renderer)
        return nullptr;
    auto* texture = new Texture2D();
    return createAutoreleased(texture, renderer->adoptMappedPicture(*texture, *picture));
}

Texture2D* Texture2D::createTarget(int pixelsWide, int pixelsHigh)
{
    Renderer* renderer = currentRenderer("a target texture");
    if (!renderer || pixelsWide <= 0 || pixelsHigh <= 0)
        return nullptr;
    auto* texture = new Texture2D();
    return createAutoreleased(texture, renderer->makeTargetTexture(*texture, pixelsWide, pixelsHigh));
}

void Texture2D::pixelsChanged()
{
    // One counter serves all textures, so two of them cannot share a number, and being atomic it
    // may be raised from several threads. The first number given is 1; 0 is what a texture holds
    // before it has pixels.
    static std::atomic<uint64_t> lastRevision = 0;
    revision_ = ++lastRevision;
}

void Texture2D::setPixelSize(int width, int height)
{
    pixelsChanged();
    width_ = width;
    height_ = height;
    // At a scale factor of 2, 200 pixels make 100 points.
    float scale = Director::shared()->getContentScaleFactor();
    contentSize_ = Size(width / scale, height / scale);
}

void Texture2D::adoptSdlTexture(SDL_Texture* texture, int width, int height)
{
    sdlTexture_ = texture;
    setPixelSize(width, height);
    // Passing the present value asks for no redraw but sets the scale mode on the new SDL texture.
    setSmooth(smooth_);
}

void Texture2D::adoptSurface(SDL_Surface* surface)
{
    surface_ = surface;
    setPixelSize(surface->w, surface->h);
}

void Texture2D::adoptMappedPicture(MappedPicture* picture)
{
    mapped_ = picture;
    surface_ = picture->surface();
    setPixelSize(surface_->w, surface_->h);
}

Texture2D::~Texture2D()
{
    if (sdlTexture_)
        SDL_DestroyTexture(sdlTexture_);
    // A mapped picture's surface belongs to the picture, which this texture only holds a reference
    // to, so it is not freed here.
    if (surface_ && !mapped_)
        SDL_FreeSurface(surface_);
}

void Texture2D::setSmooth(bool smooth)
{
    if (smooth != smooth_)
        Director::shared()->setNeedsDraw();
    smooth_ = smooth;
    // SDL keeps the filter on the texture itself; the software renderer reads isSmooth at each
    // draw instead.
    if (sdlTexture_)
        SDL_SetTextureScaleMode(sdlTexture_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace engine
