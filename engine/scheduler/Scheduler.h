#pragma once

#include <climits>
#include <cstring>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Whether a per-frame update asks the frame loop for steps: an active update needs every step
// while it is scheduled; a passive one runs in the steps that something else asks for.
enum class UpdateKind { Active, Passive };

// Runs per-frame updates and timed callbacks. Targets are not retained: a target unschedules
// itself when it is cleaned up or destroyed. Within one step, updates run first in priority
// order (lowest first), then timers in the order they were scheduled.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // A key identifying one member callback of a target.
    template <class F>
    static std::string keyFor(F memberPointer)
    {
        std::string key(sizeof(memberPointer), '\0');
        std::memcpy(key.data(), &memberPointer, sizeof(memberPointer));
        return key;
    }

    void scheduleUpdate(Ref* target, int priority, Callback callback, bool paused,
                        UpdateKind kind = UpdateKind::Active);
    void unscheduleUpdate(Ref* target);

    // interval 0 fires every step; repeat counts the firings after the first (0 fires once,
    // kRepeatForever never stops); delay postpones the first firing. Scheduling a key again
    // only changes its interval.
    void scheduleCallback(Ref* target, const std::string& key, Callback callback, float interval,
                          unsigned repeat, float delay, bool paused);
    void unscheduleCallback(Ref* target, const std::string& key);
    bool isScheduled(Ref* target, const std::string& key) const;

    void unscheduleAllForTarget(Ref* target);
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    void update(float dt);

    // Seconds of step time until something scheduled runs: 0 while an active update or a timer
    // that fires every step is live, the time to the nearest timer otherwise, infinity when
    // nothing is due at all. Paused entries are never due.
    double secondsUntilDue() const;
    static constexpr double kNeverDue = std::numeric_limits<double>::infinity();

private:
    struct Entry {
        Ref* target = nullptr;
        std::string key;       // empty for per-frame updates
        Callback callback;
        int priority = 0;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        bool waitingForDelay = false;
        unsigned repeat = 0;
        unsigned timesFired = 0;
        bool paused = false;
        bool dead = false;
        bool passive = false;  // a per-frame update that asks for no step of its own
    };

    Entry* find(Ref* target, const std::string& key) const;
    void removeDead();
    void fireTimer(Entry& entry, double dt);

    void insertUpdate(std::unique_ptr<Entry> entry);
    void mergePending();

    std::vector<std::unique_ptr<Entry>> updates_;
    std::vector<std::unique_ptr<Entry>> timers_;
    // Entries scheduled while a step runs join after it, so they start in the next step.
    std::vector<std::unique_ptr<Entry>> pending_;
    std::vector<Ref*> pausedTargets_;
    bool updating_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace engine
