/*
 * Spreads numbered pieces of work over threads while the calling thread reports progress. Workers
 * draw indices from an atomic counter, so no index is run twice, and count finished pieces under
 * the mutex.
 */
#include "tools/generate/ParallelRuns.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tools {

void runInParallel(size_t count, int jobs, const std::function<void(size_t index)>& work,
    const std::function<void(size_t done)>& report)
{
    std::atomic<size_t> next {0};
    std::mutex mutex;
    std::condition_variable finished;
    size_t done = 0;
    auto worker = [&] {
        for (size_t index = next++; index < count; index = next++) {
            work(index);
            std::lock_guard lock(mutex);
            ++done;
            finished.notify_one();
        }
    };
    std::vector<std::thread> threads;
    // No more threads than pieces: 3 pieces with 8 jobs start 3 threads. Fewer than one job counts
    // as one.
    size_t threadCount = std::min(count, static_cast<size_t>(std::max(jobs, 1)));
    for (size_t thread = 0; thread < threadCount; ++thread) {
        try {
            threads.emplace_back(worker);
        } catch (const std::system_error&) {
            // Go on with the threads that did start, or with none.
            break;
        }
    }
    if (threads.empty()) {
        for (size_t index = 0; index < count; ++index) {
            work(index);
            report(index + 1);
        }
        return;
    }
    for (size_t reported = 0; reported < count;) {
        std::unique_lock lock(mutex);
        // The count may jump, say from 2 to 5, and then only 5 is reported. Testing it also covers
        // pieces finished before the wait began.
        finished.wait(lock, [&] { return done > reported; });
        reported = done;
        // Released first, so a slow report does not hold up the workers.
        lock.unlock();
        report(reported);
    }
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace tools
