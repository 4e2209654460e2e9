#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

// Actions made of other actions. Children are started when they are reached, finished with
// update(1) and stop() when their time is up, and stopped when their parent is stopped early.
// Time is handed down in seconds, so a child finishes in exactly the step where it would finish
// on its own, and the rest of that step goes on to what follows it.

// Runs its children one after the other. Its duration is the sum of theirs. When a child
// finishes, the time left over in that step goes into the next child at once; instant children
// reached in a step all run in that step.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped; a list with no action fails (logged).
    static Sequence* create(std::initializer_list<ActionInterval*> actions);
    static Sequence* create(const std::vector<ActionInterval*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Only moves forward: a time before the current child is ignored.
    void advanceTo(double time) override;

private:
    Sequence() = default;
    bool init(std::span<ActionInterval* const> actions);

    std::vector<RefPtr<ActionInterval>> actions_;
    std::vector<double> starts_;  // the start of each child, seconds from the sequence's start
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its children together. Its duration is the longest of theirs; each child finishes at
// its own duration.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped; a list with no action fails (logged).
    static Spawn* create(std::initializer_list<ActionInterval*> actions);
    static Spawn* create(const std::vector<ActionInterval*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double time) override;

private:
    Spawn() = default;
    bool init(std::span<ActionInterval* const> actions);

    std::vector<RefPtr<ActionInterval>> actions_;
    std::vector<bool> finished_;
};

// Runs an action a number of times (at least once), each run starting where the last ended
// and taking the time left over from it.
class Repeat : public ActionInterval {
public:
    static Repeat* create(ActionInterval* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double time) override;

private:
    Repeat() = default;
    bool init(ActionInterval* action, unsigned times);

    RefPtr<ActionInterval> action_;
    unsigned times_ = 0;
    unsigned finishedRuns_ = 0;
};

// Runs an action again and again and is never done. The time left over when a run ends goes
// into the next run; an action of duration 0 runs once per step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    RepeatForever() = default;
    bool init(ActionInterval* action);
    // Finishes the current run and starts the next; false when that stopped this action.
    bool restartAfterRun(double duration);

    RefPtr<ActionInterval> action_;
    double time_ = 0;  // seconds into the current run
};

}  // namespace engine
