#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that share out the tasks of a job: run(tasks, job) calls job(i) once for every i in
// [0, tasks), each task taken by whichever thread is free next, the calling thread among them, and
// returns when all are done. A thread the system has not scheduled yet holds nothing up: the others
// take its share.
class BandWorkers {
public:
    // `threads` counts the calling thread; below one means one.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threads() const { return static_cast<int>(threads_.size()) + 1; }
    void run(int tasks, const std::function<void(int task)>& job);

private:
    void work();
    // Runs tasks of the pass `pass` until none is left; a pass that has ended has none.
    void take(uint32_t pass, int tasks, const std::function<void(int)>& job);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int)>* job_ = nullptr;
    int tasks_ = 0;
    uint32_t pass_ = 0;
    bool stopping_ = false;
    // The pass in the high 32 bits, the next task to take in the low 32.
    std::atomic<uint64_t> next_ = 0;
    std::atomic<int> finished_ = 0;
};

}  // namespace engine
