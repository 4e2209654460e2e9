#pragma once

#include "engine/director/RenderBackend.h"
#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>

#include <memory>

namespace testing_support {

// A frame of any size whose renderer keeps every picture but draws nothing: scene tests that read
// only where nodes lie run as fast on a 2048 x 1536 frame as on a small one.
class GeometryBackend : public engine::RenderBackend {
public:
    static std::unique_ptr<GeometryBackend> create(int width, int height)
    {
        auto backend = std::unique_ptr<GeometryBackend>(new GeometryBackend());
        backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        backend->size_ = engine::Size(static_cast<float>(width), static_cast<float>(height));
        return backend->surface_ ? std::move(backend) : nullptr;
    }
    ~GeometryBackend() override { SDL_FreeSurface(surface_); }

    std::unique_ptr<engine::Renderer> createRenderer() override { return std::make_unique<SilentRenderer>(surface_); }
    engine::Size frameSize() const override { return size_; }
    void present() override {}

private:
    class SilentRenderer : public engine::SoftwareRenderer {
    public:
        using SoftwareRenderer::SoftwareRenderer;
        void clear(engine::Color4B) override {}
        void drawTexture(engine::Texture2D*, const engine::Rect&, const engine::AffineTransform&, float, float, float,
                         float, engine::Color4B, engine::BlendMode) override
        {
        }
        void fillRect(const engine::Rect&, const engine::AffineTransform&, engine::Color4B, engine::BlendMode) override {}
    };

    GeometryBackend() = default;

    SDL_Surface* surface_ = nullptr;
    engine::Size size_;
};

}  // namespace testing_support
