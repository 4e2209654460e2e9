#include "engine/render/BandWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using engine::BandWorkers;

TEST(BandWorkersTest, EveryBandRunsOnceAPassAndTheCallerSeesAllOfItsWork)
{
    for (int bands : {1, 2, 5}) {
        BandWorkers workers(bands);
        std::vector<int> counts(static_cast<size_t>(bands), 0);
        for (int pass = 1; pass <= 200; ++pass) {
            // Each band writes only its own slot; run() returning is what publishes the writes.
            workers.run([&](int band) { ++counts[static_cast<size_t>(band)]; });
            for (int count : counts)
                ASSERT_EQ(count, pass) << bands << " bands";
        }
    }
}

TEST(BandWorkersTest, ABandCountBelowOneRunsOnTheCallerAlone)
{
    BandWorkers workers(0);
    EXPECT_EQ(workers.bands(), 1);
    std::atomic<int> runs = 0;
    workers.run([&](int band) { runs += band == 0; });
    EXPECT_EQ(runs, 1);
}
