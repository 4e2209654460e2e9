#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"

#include "engine/base/SdlForward.h"

#include <memory>
#include <string>

namespace engine {

// Where frames are drawn: a window on screen or a surface in memory.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The renderer that draws into this backend's frame.
    virtual std::unique_ptr<Renderer> createRenderer() = 0;
    // The frame in pixels: what the game lays out for, whatever the window's size on screen.
    virtual Size frameSize() const = 0;
    virtual void present() = 0;
};

// A window with the accelerated renderer. The frame keeps its size until followWindowSize():
// meanwhile a resized window shows it scaled to fit, letterboxed, and mouse coordinates are mapped
// back to frame pixels.
class WindowBackend : public RenderBackend {
public:
    // Draws a frame of the given size in pixels into `window`, which the backend then owns (and
    // destroys, even when this fails and returns null).
    static std::unique_ptr<WindowBackend> create(SDL_Window* window, int width, int height);
    ~WindowBackend() override;

    std::unique_ptr<Renderer> createRenderer() override;
    Size frameSize() const override { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    void present() override;
    SDL_Window* window() const { return window_; }
    // Makes the frame the window's present size in pixels; whether that changed it.
    bool followWindowSize();

private:
    WindowBackend() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// An offscreen ARGB8888 surface drawn by the engine's own rasterizer; needs no display.
class SoftwareBackend : public RenderBackend {
public:
    static std::unique_ptr<SoftwareBackend> create(int width, int height);
    ~SoftwareBackend() override;

    std::unique_ptr<Renderer> createRenderer() override;
    Size frameSize() const override;
    void present() override {}
    SDL_Surface* surface() const { return surface_; }

private:
    SoftwareBackend() = default;

    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
