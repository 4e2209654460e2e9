/*
 * Does a node change or a callback in a single update. The duration stays at its default of 0, so
 * the first step already reaches the end, applies update(1) and leaves the action done.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace engine {

Show* Show::create()
{
    auto* action = new Show();
    return createAutoreleased(action, true);
}

void Show::update(float t)
{
    target_->setVisible(true);
}

Hide* Hide::create()
{
    auto* action = new Hide();
    return createAutoreleased(action, true);
}

void Hide::update(float t)
{
    target_->setVisible(false);
}

Place* Place::create(const Point& position)
{
    auto* action = new Place();
    action->position_ = position;
    return createAutoreleased(action, true);
}

void Place::update(float t)
{
    target_->setPosition(position_);
}

bool CallFunc::init(Ref* callee, bool valid, std::function<void()> call)
{
    // create tests the pointers and passes the result in, because the lambda makes a non-empty
    // std::function even around a null member pointer.
    if (!valid) {
        log("CallFunc: no object or no function to call");
        return false;
    }
    callee_ = callee;
    call_ = std::move(call);
    return true;
}

void CallFunc::update(float t)
{
    call_();
}

bool CallFuncN::init(Ref* callee, bool valid, std::function<void(Node*)> call)
{
    if (!valid) {
        log("CallFuncN: no object or no function to call");
        return false;
    }
    callee_ = callee;
    call_ = std::move(call);
    return true;
}

void CallFuncN::update(float t)
{
    // The sender is the target of the current run, not one fixed at creation.
    call_(target_);
}

}  // namespace engine
