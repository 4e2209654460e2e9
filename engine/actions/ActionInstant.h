#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"

#include <concepts>
#include <functional>

namespace engine {

// An action of duration 0: it does its work once, in the step (or at the point of a sequence)
// where it is reached.
class ActionInstant : public ActionInterval {
protected:
    ActionInstant() = default;
};

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;

private:
    Show() = default;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;

private:
    Hide() = default;
};

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float t) override;

private:
    Place() = default;

    Point position_;
};

// Calls a member function without arguments on an object, which the action retains for as
// long as it exists.
class CallFunc : public ActionInstant {
public:
    template <class T, class U>
        requires std::derived_from<T, U> && std::derived_from<T, Ref>
    static CallFunc* create(T* callee, void (U::*function)())
    {
        auto* action = new CallFunc();
        bool ok = action->init(callee, callee && function, [callee, function] { (callee->*function)(); });
        return createAutoreleased(action, ok);
    }

    void update(float t) override;

private:
    CallFunc() = default;
    bool init(Ref* callee, bool valid, std::function<void()> call);

    RefPtr<Ref> callee_;
    std::function<void()> call_;
};

// Calls a member function on an object with the node that runs the action as the sender. The
// object is retained for as long as the action exists.
class CallFuncN : public ActionInstant {
public:
    template <class T, class U, class Sender>
        requires std::derived_from<T, U> && std::derived_from<T, Ref> && std::convertible_to<Node*, Sender*>
    static CallFuncN* create(T* callee, void (U::*function)(Sender*))
    {
        auto* action = new CallFuncN();
        bool ok = action->init(callee, callee && function,
                               [callee, function](Node* sender) { (callee->*function)(sender); });
        return createAutoreleased(action, ok);
    }

    void update(float t) override;

private:
    CallFuncN() = default;
    bool init(Ref* callee, bool valid, std::function<void(Node*)> call);

    RefPtr<Ref> callee_;
    std::function<void(Node*)> call_;
};

}  // namespace engine
