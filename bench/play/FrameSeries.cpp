/*
 * Boils the recorded frame times down to a few figures and publishes them as benchmark counters.
 * The sorting methods work on copies, because first() depends on the times staying in running
 * order. An empty series gives 0 for each time figure.
 */
#include "bench/play/FrameSeries.h"

#include "engine/director/Director.h"
#include "engine/render/SoftwareRenderer.h"

#include "soak/ProcessStatus.h"

#include <algorithm>

namespace play_bench {

double FrameSeries::median() const
{
    if (times_.empty())
        return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double FrameSeries::worst() const
{
    return times_.empty() ? 0 : *std::max_element(times_.begin(), times_.end());
}

double FrameSeries::percentile99() const
{
    if (times_.empty())
        return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    // Rounds 99% of the count up in integers: 300 frames give 29799 / 100 = 297, the 297th
    // smallest, and a single frame gives rank 1.
    size_t rank = (sorted.size() * 99 + 99) / 100;
    return sorted[rank - 1];
}

void FrameSeries::report(benchmark::State& state) const
{
    state.counters["first_ms"] = first();
    state.counters["median_ms"] = median();
    state.counters["p99_ms"] = percentile99();
    state.counters["worst_ms"] = worst();
    state.counters["frames"] = static_cast<double>(times_.size());
    state.counters["rss_MB"] = static_cast<double>(soak::statusKilobytes("VmRSS")) / 1024.0;
    // The cast is null for another kind of renderer, and the counter is then left out.
    if (auto* software = dynamic_cast<engine::SoftwareRenderer*>(engine::Director::shared()->getRenderer()))
        state.counters["pictures_MB"] = static_cast<double>(software->scaledPictureBytes()) / (1024.0 * 1024.0);
}

}  // namespace play_bench
