#pragma once

#include <cstdint>

namespace tools {

// A small deterministic generator (SplitMix64): the same seed gives the same numbers on every
// platform, which the puzzle set's reproducibility rests on.
class Random {
public:
    explicit Random(uint64_t seed)
        : state_(seed)
    {
    }

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from 0 to bound - 1; bound > 0.
    int below(int bound) { return static_cast<int>((next() >> 11) % static_cast<uint64_t>(bound)); }
    // A number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // A seed for stream `index` of a run seeded with `seed`.
    static uint64_t streamSeed(uint64_t seed, uint64_t index)
    {
        Random mixer(seed ^ (index * 0xD1B54A32D192ED03ull));
        mixer.next();
        return mixer.next();
    }

private:
    uint64_t state_;
};

}  // namespace tools
