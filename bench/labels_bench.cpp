// Creating 100 labels at 2x: captions of a few words, numbers, and boxed paragraphs, some with
// a drop shadow, as a menu page or a dialog makes them.
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// The resources the build lays out next to the binaries, unless TARNIX_ASSETS names others.
std::string assetsDirectory()
{
    if (const char* assets = std::getenv("TARNIX_ASSETS"))
        return assets;
    // SDL's path ends with a separator, so the relative part can be appended directly. It is null
    // when SDL cannot tell, and then `assets` under the working directory is used. The string
    // takes its own copy before SDL's buffer is freed.
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "../assets" : "assets";
    SDL_free(base);
    return dir;
}

void BM_Create100Labels(benchmark::State& state)
{
    Director* director = Director::shared();
    director->setBackend(SoftwareBackend::create(640, 960));
    director->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    // The 320 x 480 design at scale 2 matches the 640 x 960 backend pixel for pixel.
    director->setContentScaleFactor(2.0f);
    FileUtils::shared().setResourceRoot(assetsDirectory());
    const std::string paragraph =
        "Touch and slide the blocks with your finger. You can only move the block if it has free space on the "
        "board to move to.";
    double pixels = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            LabelTTF* label = nullptr;
            // Each of the four kinds gets 25 of the 100 labels. Captions run from "Puzzle 1" to
            // "Puzzle 97" and numbers from 37 (i = 1) to 3589 (i = 97), while the paragraph and
            // "Resume" repeat the same text every time.
            switch (i % 4) {
            case 0: label = LabelTTF::create("Puzzle " + std::to_string(i + 1), "CooperBlackStd.ttf", 18); break;
            case 1: label = LabelTTF::create(std::to_string(i * 37), "CooperBlackStd.ttf", 34); break;
            case 2:
                label = LabelTTF::create(paragraph, "DroidSans-Bold.ttf", 10, Size(240, 60), TextAlignment::Left);
                label->enableShadow(Size(1, -1), 0.25f, 0.25f);
                break;
            default:
                label = LabelTTF::create("Resume", "CooperBlackStd.ttf", 20);
                label->enableShadow(Size(0.5f, -0.5f), 0.25f, 0.25f);
                break;
            }
            pixels += label->getTexture()->pixelsWide() * label->getTexture()->pixelsHigh();
        }
        // Draining inside the loop keeps pooled objects from piling up across iterations, and its
        // cost is part of the measured time.
        AutoreleasePool::shared().drain();
    }
    // The mean texture area: 600000 pixels over 3 iterations give 600000 / 300 = 2000 per label.
    state.counters["px_per_label"] = pixels / (100.0 * static_cast<double>(state.iterations()));
    director->reset();
    director->setBackend(nullptr);
}

}  // namespace

BENCHMARK(BM_Create100Labels)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
