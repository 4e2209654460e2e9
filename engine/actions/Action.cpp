/*
 * Gives the defaults of an untimed action: done at once, with nothing to step or apply.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    originalTarget_ = target;
}

void Action::stop()
{
    // originalTarget_ stays, so ActionManager::removeAction can still look up the target.
    target_ = nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::step(float dt) {}

void Action::update(float t) {}

}  // namespace engine
