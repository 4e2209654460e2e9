/*
 * Keeps per-frame updates sorted by priority and timers in scheduling order, and runs both from
 * update with the scaled step. An entry is known by target and key, the empty key being the
 * target's per-frame update. Callbacks may schedule and unschedule, because the two lists keep
 * their shape while updating_ is set: new entries wait in pending_ and removed ones are only
 * marked dead. After the step mergePending files the new entries and removeDead erases the marked
 * ones. From the same entries secondsUntilDue works out how long nothing needs to run.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

namespace {
// Fixed steps accumulate rounding error; a timer due within this margin fires in this step.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Entry* Scheduler::find(Ref* target, const std::string& key) const
{
    // Dead entries are skipped, so a key unscheduled during a step can be scheduled again before
    // the old entry is erased.
    for (const auto* list : {&updates_, &timers_, &pending_})
        for (const auto& entry : *list)
            if (!entry->dead && entry->target == target && entry->key == key)
                return entry.get();
    return nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback callback, bool paused, UpdateKind kind)
{
    if (Entry* existing = find(target, {})) {
        existing->priority = priority;
        existing->callback = std::move(callback);
        existing->passive = kind == UpdateKind::Passive;
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->priority = priority;
    entry->passive = kind == UpdateKind::Passive;
    // A paused target stays on record in pausedTargets_, so what is scheduled for it later starts
    // paused too.
    entry->paused = paused || isTargetPaused(target);
    if (updating_)
        pending_.push_back(std::move(entry));
    else
        insertUpdate(std::move(entry));
}

void Scheduler::insertUpdate(std::unique_ptr<Entry> entry)
{
    // upper_bound puts an entry behind those of equal priority: 1 added to 0, 1, 2 lands just
    // before the 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                               [](int p, const std::unique_ptr<Entry>& e) { return p < e->priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::mergePending()
{
    std::vector<std::unique_ptr<Entry>> pending;
    pending.swap(pending_);
    for (auto& entry : pending) {
        if (entry->dead)
            continue;
        if (entry->key.empty())
            insertUpdate(std::move(entry));
        else
            timers_.push_back(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    if (Entry* entry = find(target, {}))
        entry->dead = true;
    removeDead();
}

void Scheduler::scheduleCallback(Ref* target, const std::string& key, Callback callback, float interval,
                                 unsigned repeat, float delay, bool paused)
{
    if (Entry* existing = find(target, key)) {
        existing->interval = interval;
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->key = key;
    entry->callback = std::move(callback);
    entry->interval = interval;
    entry->repeat = repeat;
    entry->delay = delay;
    entry->waitingForDelay = delay > 0;
    entry->paused = paused || isTargetPaused(target);
    if (updating_)
        pending_.push_back(std::move(entry));
    else
        timers_.push_back(std::move(entry));
}

void Scheduler::unscheduleCallback(Ref* target, const std::string& key)
{
    if (Entry* entry = find(target, key))
        entry->dead = true;
    removeDead();
}

bool Scheduler::isScheduled(Ref* target, const std::string& key) const
{
    return find(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    for (auto* list : {&updates_, &timers_, &pending_})
        for (auto& entry : *list)
            if (entry->target == target)
                entry->dead = true;
    // Forgetting the pause matters because targets are compared by address: a new object at the
    // same place would start out paused.
    std::erase(pausedTargets_, target);
    removeDead();
}

void Scheduler::pauseTarget(Ref* target)
{
    if (!isTargetPaused(target))
        pausedTargets_.push_back(target);
    for (auto* list : {&updates_, &timers_, &pending_})
        for (auto& entry : *list)
            if (entry->target == target)
                entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target)
{
    std::erase(pausedTargets_, target);
    for (auto* list : {&updates_, &timers_, &pending_})
        for (auto& entry : *list)
            if (entry->target == target)
                entry->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const
{
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::removeDead()
{
    // During a step the loops in update still walk these lists, so erasing waits until the call at
    // its end.
    if (updating_)
        return;
    for (auto* list : {&updates_, &timers_, &pending_})
        std::erase_if(*list, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void Scheduler::fireTimer(Entry& entry, double dt)
{
    entry.elapsed += dt;
    // A per-frame timer (interval 0) fires once per step; others may fire several times in a long step.
    while (!entry.dead && !entry.paused) {
        double due = entry.waitingForDelay ? entry.delay : entry.interval;
        if (entry.elapsed + kTimeEpsilon < due)
            return;
        double passed = entry.elapsed;
        // Time beyond the due point is carried over: an interval of 0.5 with 1.2 elapsed fires
        // twice and leaves 0.2. The max covers a firing up to kTimeEpsilon early, which would
        // leave a negative rest.
        entry.elapsed = due > 0 ? std::max(0.0, entry.elapsed - due) : 0.0;
        entry.waitingForDelay = false;
        // timesFired is still the count before this firing, so a repeat of 2 ends at the third.
        bool last = entry.repeat != kRepeatForever && entry.timesFired >= entry.repeat;
        ++entry.timesFired;
        // Marked before the callback runs, so the callback can schedule the same key anew.
        if (last)
            entry.dead = true;
        // The callback may drop the last other reference to its target; this one keeps it alive
        // until the call returns.
        entry.target->retain();
        entry.callback(static_cast<float>(due > 0 ? due : passed));
        entry.target->release();
        if (due <= 0)
            return;
    }
}

double Scheduler::secondsUntilDue() const
{
    if (!(timeScale_ > 0))
        return kNeverDue;
    double nearest = kNeverDue;
    for (const auto* list : {&updates_, &timers_, &pending_})
        for (const auto& entry : *list) {
            if (entry->dead || entry->paused || entry->passive)
                continue;
            if (entry->key.empty())
                return 0;
            double due = entry->waitingForDelay ? entry->delay : entry->interval;
            double left = due - entry->elapsed;
            if (left <= kTimeEpsilon)
                return 0;
            nearest = std::min(nearest, left);
        }
    // Entries count scaled time, the caller unscaled: 1 second left at a time scale of 2 is due in
    // 0.5.
    return nearest / timeScale_;
}

void Scheduler::update(float dt)
{
    double step = static_cast<double>(dt) * timeScale_;
    updating_ = true;
    for (auto& slot : updates_) {
        Entry& entry = *slot;
        if (entry.dead || entry.paused)
            continue;
        entry.target->retain();
        entry.callback(static_cast<float>(step));
        entry.target->release();
    }
    for (auto& slot : timers_) {
        Entry& entry = *slot;
        if (!entry.dead && !entry.paused)
            fireTimer(entry, step);
    }
    // Cleared first, since removeDead does nothing while it is set.
    updating_ = false;
    mergePending();
    removeDead();
}

}  // namespace engine
