/*
 * Checks that a worker group runs each task of a pass exactly once and has finished them all when
 * run returns, and that splitting work among threads does not change its result. The last test
 * joins the workers to the picture scaler through a callback that takes a task count and a job,
 * then compares the pixels with those of a scaler that has no such callback.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/ScaledPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

using namespace engine;

TEST(BandWorkersTest, EveryTaskRunsOnceAPassAndTheCallerSeesAllOfItsWork)
{
    struct Case {
        int threads, tasks;
    } cases[] = {{1, 1}, {1, 6}, {2, 2}, {2, 12}, {5, 3}, {5, 37}};
    for (const Case& c : cases) {
        BandWorkers workers(c.threads);
        std::vector<int> counts(static_cast<size_t>(c.tasks), 0);
        for (int pass = 1; pass <= 200; ++pass) {
            // Each task writes only its own slot; run() returning is what publishes the writes.
            workers.run(c.tasks, [&](int task) { ++counts[static_cast<size_t>(task)]; });
            for (int count : counts)
                ASSERT_EQ(count, pass) << c.threads << " threads, " << c.tasks << " tasks";
        }
    }
}

TEST(BandWorkersTest, AThreadCountBelowOneRunsOnTheCallerAlone)
{
    BandWorkers workers(0);
    EXPECT_EQ(workers.threads(), 1);
    std::atomic<int> runs = 0;
    workers.run(3, [&](int task) { runs += task + 1; });
    EXPECT_EQ(runs, 6);
}

TEST(BandWorkersTest, ALargePictureResampledInStripsByTheWorkersHoldsThePixelsOfTheWhole)
{
    // A 30 x 20 picture no two of whose pixels are alike, translucent at the bottom.
    std::vector<uint32_t> texels(30 * 20);
    // Rows 0 to 14 are opaque and the last five have alpha 140. The mask holds each colour channel
    // to at most 127, below either alpha.
    for (uint32_t i = 0; i < texels.size(); ++i)
        texels[i] = ((i < 450 ? 255u : 140u) << 24) | (i * 2654435761u & 0x7F7F7F);
    raster::Image image{texels.data(), 30, 20, 30};
    const raster::TextureSpan span{&image, 0, 20, 30, 0, true};
    const Rect local(0, 0, 15, 10);
    // 301.5 x 242.5 pixels: the strips' edges fall between the texels' rows.
    const float wide = 301.5f, high = 242.5f;
    BandWorkers workers(4);
    std::atomic<int> strips = 0;
    auto onWorkers = [&](int tasks, const std::function<void(int)>& job) {
        strips += tasks;
        workers.run(tasks, job);
    };
    ScaledPictures whole(1 << 20), inStrips(1 << 20, onWorkers);
    // Whatever the first find returns is ignored. The same picture is asked for again in the next
    // frame, and there it has to be ready in both scalers.
    for (ScaledPictures* pictures : {&whole, &inStrips}) {
        pictures->beginFrame(0);
        pictures->find(7, span, local, wide, high);
        pictures->beginFrame(1 / 60.0);
    }
    ScaledPicture* expected = whole.find(7, span, local, wide, high);
    ScaledPicture* got = inStrips.find(7, span, local, wide, high);
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(got, nullptr);
    // Without this the comparison could pass although the work was never split.
    EXPECT_GT(strips, 1);
    const raster::Image& a = expected->image();
    const raster::Image& b = got->image();
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_TRUE(std::equal(a.pixels, a.pixels + static_cast<size_t>(a.pitch) * a.height, b.pixels));
    // No fixture takes care of the shared pool here, so the test drains it itself.
    AutoreleasePool::shared().drain();
}
