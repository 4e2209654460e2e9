/*
 * Runs the numbered tasks of a job on waiting worker threads and the calling thread. run()
 * publishes the job under the mutex with a new pass number, wakes the workers and joins them in
 * take(), where tasks are claimed through the atomic next_; whoever finishes the last task wakes
 * run(). Only one run() may be active at a time, because the pass state is shared.
 */
#include "engine/render/BandWorkers.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <system_error>

namespace engine {

BandWorkers::BandWorkers(int threads)
{
    for (int thread = 1; thread < std::max(1, threads); ++thread) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error& error) {
            // Where no more threads can start (a browser without threads), the ones that did
            // share the work.
            log("BandWorkers: %d of %d threads, no more can start: %s", thread, threads, error.what());
            break;
        }
    }
}

BandWorkers::~BandWorkers()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void BandWorkers::run(int tasks, const std::function<void(int)>& job)
{
    if (threads_.empty() || tasks <= 1) {
        for (int task = 0; task < tasks; ++task)
            job(task);
        return;
    }
    uint32_t pass;
    {
        std::lock_guard lock(mutex_);
        pass = ++pass_;
        job_ = &job;
        tasks_ = tasks;
        finished_ = 0;
        next_ = static_cast<uint64_t>(pass) << 32;
    }
    wake_.notify_all();
    take(pass, tasks, job);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ == tasks; });
    job_ = nullptr;
}

// Touches job only after claiming a task of this pass, and run() cannot return before that task is
// finished, so a late worker never calls a job that is gone. With pass 3 and 4 tasks, next_ goes
// from 3:0 to 3:4 and then nothing is left.
void BandWorkers::take(uint32_t pass, int tasks, const std::function<void(int)>& job)
{
    uint64_t next = next_.load();
    for (;;) {
        if (next >> 32 != pass || static_cast<int>(next & 0xFFFFFFFFu) >= tasks)
            return;
        if (!next_.compare_exchange_weak(next, next + 1))
            continue;
        job(static_cast<int>(next & 0xFFFFFFFFu));
        if (finished_.fetch_add(1) + 1 == tasks) {
            // The lock keeps the notice from falling between run()'s test and its sleep.
            std::lock_guard lock(mutex_);
            done_.notify_one();
        }
        next = next_.load();
    }
}

void BandWorkers::work()
{
    uint32_t seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        int tasks = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || pass_ != seen; });
            if (stopping_)
                return;
            seen = pass_;
            job = job_;
            tasks = tasks_;
        }
        // Null when the pass ended before this thread woke.
        if (job)
            take(seen, tasks, *job);
    }
}

}  // namespace engine
