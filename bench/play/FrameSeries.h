#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace play_bench {

// The wall-clock cost of frames, in milliseconds, in the order they ran.
class FrameSeries {
public:
    // Runs `frame` (input and the director's step) and keeps its time; returns it.
    template <class Frame> double time(Frame&& frame)
    {
        auto start = std::chrono::steady_clock::now();
        frame();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        times_.push_back(ms);
        return ms;
    }

    double first() const { return times_.empty() ? 0 : times_.front(); }
    double median() const;
    double worst() const;
    // The time 99 frames in 100 take at most (the nearest rank).
    double percentile99() const;
    // first_ms, median_ms, p99_ms, worst_ms, the number of frames and the resident memory after them
    // (rss_MB) as the benchmark's counters.
    void report(benchmark::State& state) const;

private:
    std::vector<double> times_;
};

}  // namespace play_bench
