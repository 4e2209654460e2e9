#pragma once

#include <vector>

namespace engine {

class Touch;
class TouchDelegate;
class TargetedTouchDelegate;
class StandardTouchDelegate;

// Delivers touches to targeted delegates first, in priority order (lower numbers first, then
// the order of registration), then to standard delegates with what is left. Registrations
// changed while a touch is being delivered take effect once the delivery is over.
class TouchDispatcher {
public:
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    // Off while a scene transition runs.
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate = nullptr;
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        int priority = 0;
        bool swallows = false;
        std::vector<Touch*> claimed;
    };
    struct Change {
        bool add = false;
        Handler handler;
    };

    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    void insert(Handler handler);
    void erase(TouchDelegate* delegate);
    void applyPendingChanges();

    std::vector<Handler> targeted_;
    std::vector<Handler> standard_;
    std::vector<Change> pending_;
    bool locked_ = false;
    bool clearPending_ = false;
    bool dispatchEvents_ = true;
};

}  // namespace engine
