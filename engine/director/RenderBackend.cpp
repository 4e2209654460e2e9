/*
 * Supplies the two places a frame can go: an SDL window with its own SDL renderer, or an ARGB8888
 * surface in memory. A factory returns a backend only when everything it needs was created, so the
 * other methods use their SDL handles unchecked. createRenderer() then wraps the handle for
 * drawing.
 */
#include "engine/director/RenderBackend.h"

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<WindowBackend> WindowBackend::create(SDL_Window* window, int width, int height)
{
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->window_ = window;
    backend->width_ = width;
    backend->height_ = height;
    // The backend already holds the window here, so each failing return below destroys it along
    // with the local unique_ptr.
    if (!window)
        return nullptr;
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Without the accelerated flag SDL may settle for a software driver; render target support is
    // still demanded.
    if (!backend->renderer_)
        backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!backend->renderer_) {
        log("WindowBackend: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    // Letterboxed scaling of the fixed frame; SDL maps mouse events back into it.
    SDL_RenderSetLogicalSize(backend->renderer_, width, height);
    return backend;
}

// A failed query or an empty output keeps the old frame, so the stored size never becomes zero
// here. The logical size has to change together with the stored one, or drawing and mouse mapping
// would disagree with frameSize().
bool WindowBackend::followWindowSize()
{
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0)
        return false;
    if (width == width_ && height == height_)
        return false;
    width_ = width;
    height_ = height;
    SDL_RenderSetLogicalSize(renderer_, width, height);
    return true;
}

std::unique_ptr<Renderer> WindowBackend::createRenderer()
{
    return std::make_unique<SdlRenderer>(renderer_);
}

WindowBackend::~WindowBackend()
{
    // The renderer goes first because it draws into the window.
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
}

void WindowBackend::present()
{
    SDL_RenderPresent(renderer_);
}

std::unique_ptr<SoftwareBackend> SoftwareBackend::create(int width, int height)
{
    std::unique_ptr<SoftwareBackend> backend(new SoftwareBackend());
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!backend->surface_) {
        log("SoftwareBackend: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return backend;
}

std::unique_ptr<Renderer> SoftwareBackend::createRenderer()
{
    return std::make_unique<SoftwareRenderer>(surface_);
}

Size SoftwareBackend::frameSize() const
{
    return Size(static_cast<float>(surface_->w), static_cast<float>(surface_->h));
}

SoftwareBackend::~SoftwareBackend()
{
    if (surface_)
        SDL_FreeSurface(surface_);
}

}  // namespace engine
