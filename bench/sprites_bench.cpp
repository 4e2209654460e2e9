// One 640x960 frame of 200 rotated, scaled and tinted sprites on the software backend, each turning
// a degree from the frame before.
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>

using namespace engine;

namespace {

Texture2D* makeTexture()
{
    // A 64x64 pixel disc with a soft edge: 32 points at 2x.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float d = std::hypot(x - 31.5f, y - 31.5f);
            float a = std::fmin(1.0f, std::fmax(0.0f, 31.0f - d));
            pixels[y * 64 + x] = (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
        }
    Texture2D* texture = Texture2D::createWithSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

void BM_Draw200Sprites(benchmark::State& state)
{
    Director* director = Director::shared();
    director->setBackend(SoftwareBackend::create(640, 960));
    director->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    director->setContentScaleFactor(2.0f);
    Texture2D* texture = makeTexture();
    Scene* scene = Scene::create();
    for (int i = 0; i < 200; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(16 + (i % 14) * 22.0f, 16 + (i / 14) * 32.0f);
        sprite->setRotation(i * 7.0f);
        sprite->setScale(0.6f + (i % 5) * 0.2f);
        sprite->setColor(Color3B(static_cast<uint8_t>(80 + i), static_cast<uint8_t>(255 - i), 200));
        sprite->setOpacity(static_cast<uint8_t>(150 + i % 100));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->step(1.0f / 60);
    // Every sprite turns a degree a frame, so that every frame is drawn whole.
    for (auto _ : state) {
        for (const auto& sprite : scene->getChildren())
            sprite->setRotation(sprite->getRotation() + 1);
        director->step(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(director->getRenderer()->quadCount());
    director->reset();
    director->setBackend(nullptr);
}

}  // namespace

BENCHMARK(BM_Draw200Sprites)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
