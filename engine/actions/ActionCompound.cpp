/*
 * Runs child actions in order, together or repeatedly, by handing them time in seconds. For the
 * timed compounds, update turns progress into seconds and advanceTo does the work; RepeatForever
 * has no duration and keeps its own clock in step. A child that reaches its end gets its full
 * duration, then stop. Any child call may run a callback that stops the parent, so wasStopped is
 * checked before going on, and the progress fields tell stop which children are still open.
 */
#include "engine/actions/ActionCompound.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<ActionInterval*> actions)
{
    auto* sequence = new Sequence();
    return createAutoreleased(sequence, sequence->init(actions));
}

Sequence* Sequence::create(const std::vector<ActionInterval*>& actions)
{
    auto* sequence = new Sequence();
    return createAutoreleased(sequence, sequence->init(actions));
}

bool Sequence::init(std::span<ActionInterval* const> actions)
{
    double total = 0;
    for (ActionInterval* action : actions) {
        if (!action)
            continue;
        actions_.emplace_back(action);
        // Each child starts at the sum of the durations before it: 0.5, 0 and 1 s give the starts
        // 0, 0.5 and 0.5 and a total of 1.5.
        starts_.push_back(total);
        total += action->getDuration();
    }
    if (actions_.empty()) {
        log("Sequence: no actions");
        return false;
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    if (currentStarted_) {
        // Cleared before the call, so that a nested stop does not stop the child again.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    advanceTo(t * static_cast<double>(getDuration()));
}

void Sequence::advanceTo(double time)
{
    // Several children can finish in one call. With durations 0.5, 0 and 1, a time of 0.6 ends the
    // first, runs the instant one and brings the third to 0.1 s.
    while (current_ < actions_.size()) {
        ActionInterval* action = actions_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        double local = time - starts_[current_];
        double duration = action->getDuration();
        if (local < duration - kActionTimeEpsilon) {
            // A child may end up to kActionTimeEpsilon early, which leaves the next one a slightly
            // negative local time; it is raised to 0.
            action->advanceTo(std::max(0.0, local));
            return;
        }
        action->advanceTo(duration);
        // If the child stopped this sequence, stop() has already stopped the child, as
        // currentStarted_ was still set. Going on would stop it twice and start the next one
        // without a target.
        if (wasStopped())
            return;
        // The sequence moves on before the child is stopped, so a stop() of the sequence from
        // inside that call finds no open child.
        currentStarted_ = false;
        ++current_;
        action->stop();
        if (wasStopped())
            return;
    }
}

Spawn* Spawn::create(std::initializer_list<ActionInterval*> actions)
{
    auto* spawn = new Spawn();
    return createAutoreleased(spawn, spawn->init(actions));
}

Spawn* Spawn::create(const std::vector<ActionInterval*>& actions)
{
    auto* spawn = new Spawn();
    return createAutoreleased(spawn, spawn->init(actions));
}

bool Spawn::init(std::span<ActionInterval* const> actions)
{
    float longest = 0;
    for (ActionInterval* action : actions) {
        if (!action)
            continue;
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    if (actions_.empty()) {
        log("Spawn: no actions");
        return false;
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Reset at each start, because a spawn inside a repeat is started again after all its children
    // have finished.
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_)
        action->startWithTarget(target);
}

void Spawn::stop()
{
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    advanceTo(t * static_cast<double>(getDuration()));
}

void Spawn::advanceTo(double time)
{
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i])
            continue;
        ActionInterval* action = actions_[i].get();
        double duration = action->getDuration();
        // With children of 1 and 3 s, a time of 2 finishes the first and brings the second to 2 s.
        if (time < duration - kActionTimeEpsilon) {
            action->advanceTo(std::max(0.0, time));
        } else {
            action->advanceTo(duration);
            if (wasStopped())
                return;
            // Marked before the call, so that Spawn::stop, if reached from it, passes over this
            // child.
            finished_[i] = true;
            action->stop();
        }
        if (wasStopped())
            return;
    }
}

Repeat* Repeat::create(ActionInterval* action, unsigned times)
{
    auto* repeat = new Repeat();
    return createAutoreleased(repeat, repeat->init(action, times));
}

bool Repeat::init(ActionInterval* action, unsigned times)
{
    if (!action || times == 0) {
        log("Repeat: no action or no repetition");
        return false;
    }
    action_ = action;
    times_ = times;
    // Multiplied in double and rounded to float once, at the end.
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    finishedRuns_ = 0;
    action_->startWithTarget(target);
}

void Repeat::stop()
{
    if (finishedRuns_ < times_) {
        // A count equal to times_ means that no run is open, so a second stop leaves the child
        // alone.
        finishedRuns_ = times_;
        action_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    advanceTo(t * static_cast<double>(getDuration()));
}

void Repeat::advanceTo(double time)
{
    double duration = action_->getDuration();
    while (finishedRuns_ < times_) {
        // With a duration of 0.5, three runs and a time of 1.2, the local times are 1.2, 0.7 and
        // 0.2: two runs finish and the third stands at 0.2 s. A child of duration 0 does all its
        // runs in one call.
        double local = time - duration * finishedRuns_;
        if (local < duration - kActionTimeEpsilon) {
            action_->advanceTo(std::max(0.0, local));
            return;
        }
        action_->advanceTo(duration);
        if (wasStopped())
            return;
        ++finishedRuns_;
        action_->stop();
        if (wasStopped())
            return;
        if (finishedRuns_ < times_)
            action_->startWithTarget(target_);
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    auto* repeat = new RepeatForever();
    return createAutoreleased(repeat, repeat->init(action));
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) {
        log("RepeatForever: no action");
        return false;
    }
    action_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    time_ = 0;
    action_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (!wasStopped())
        action_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    double duration = action_->getDuration();
    // A run this short would take nothing off time_, and the loop below would not end.
    if (duration <= kActionTimeEpsilon) {
        restartAfterRun(duration);
        return;
    }
    time_ += dt;
    // With a duration of 0.5, time_ at 0.4 and a dt of 0.7, the sum of 1.1 ends two runs and
    // leaves 0.1 for the third.
    while (time_ >= duration - kActionTimeEpsilon) {
        if (!restartAfterRun(duration))
            return;
        time_ -= duration;
    }
    action_->advanceTo(std::max(0.0, time_));
}

bool RepeatForever::restartAfterRun(double duration)
{
    action_->advanceTo(duration);
    // The child's last update or its stop may have stopped this action; target_ is then null and
    // must not be given to a new run.
    if (wasStopped())
        return false;
    action_->stop();
    if (wasStopped())
        return false;
    action_->startWithTarget(target_);
    return true;
}

}  // namespace engine
