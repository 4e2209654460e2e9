#include "engine/render/BandWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using engine::BandWorkers;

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
