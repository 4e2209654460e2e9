#pragma once

#include <vector>

namespace engine {

class Touch;

// Something the touch dispatcher delivers to. The dispatcher holds it through the two hooks,
// which keep a reference-counted receiver alive while it is registered.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual void touchDelegateRetain() = 0;
    virtual void touchDelegateRelease() = 0;
};

// Claims single touches: a touch whose began returns true is delivered to this delegate
// alone (when it swallows) until it ends or is cancelled.
class TargetedTouchDelegate : public virtual TouchDelegate {
public:
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* touch) {}
    virtual void touchEnded(Touch* touch) {}
    virtual void touchCancelled(Touch* touch) {}
};

// Receives every touch that no targeted delegate swallowed.
class StandardTouchDelegate : public virtual TouchDelegate {
public:
    virtual void touchesBegan(const std::vector<Touch*>& touches) {}
    virtual void touchesMoved(const std::vector<Touch*>& touches) {}
    virtual void touchesEnded(const std::vector<Touch*>& touches) {}
    virtual void touchesCancelled(const std::vector<Touch*>& touches) {}
};

}  // namespace engine
