#pragma once

#include <cstddef>
#include <functional>

namespace tools {

// Calls work(index) for every index below `count` on up to `jobs` threads, and report(done) on the
// calling thread each time another call has returned. Each index is worked on exactly once; the
// order of the calls, and which thread makes them, is not fixed, so work writes only its own results.
void runInParallel(size_t count, int jobs, const std::function<void(size_t index)>& work,
    const std::function<void(size_t done)>& report);

}  // namespace tools
