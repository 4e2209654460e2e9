#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Two times closer than this count as equal: a timed action whose elapsed time comes within it of
// the duration is finished. It absorbs the rounding of summed frame deltas, so that a 0.2 s action
// stepped at 1/60 s ends in exactly the twelfth step.
inline constexpr double kActionTimeEpsilon = 1e-6;

// An action with a fixed duration, possibly 0. Stepping adds each delta to the elapsed time from
// the very first step; once the elapsed time reaches the duration the action applies update(1)
// and is done. Compound actions drive their children through advanceTo with times in seconds.
class ActionInterval : public Action {
public:
    float getDuration() const { return duration_; }

    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

    // Brings the action to `time` seconds after its start: update(1) once the time reaches the
    // duration, update(time / duration) before that.
    virtual void advanceTo(double time);

protected:
    ActionInterval() = default;
    // Fails (logged) for a negative or non-finite duration.
    bool initWithDuration(float duration);

private:
    float duration_ = 0;
    double elapsed_ = 0;
    bool done_ = false;
};

// Does nothing for a while; used to space the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

private:
    DelayTime() = default;
};

}  // namespace engine
