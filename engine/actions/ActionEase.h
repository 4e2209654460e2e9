#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action with its progress reshaped by a curve that keeps 0 at 0 and 1 at 1. The
// duration is the inner action's.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    ActionEase() = default;
    // Fails (logged) without an action or for a rate that is not positive.
    bool init(ActionInterval* action, float rate);
    virtual float ease(float t) const = 0;

    float rate_ = 1;

private:
    RefPtr<ActionInterval> action_;
};

// Starts slowly: t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);

private:
    EaseIn() = default;
    float ease(float t) const override;
};

// Ends slowly: t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);

private:
    EaseOut() = default;
    float ease(float t) const override;
};

// Starts and ends slowly: each half is an EaseIn of the rate, the second mirrored.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

private:
    EaseInOut() = default;
    float ease(float t) const override;
};

}  // namespace engine
