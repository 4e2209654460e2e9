#pragma once

#include <string>
#include <vector>

namespace engine {

// Receives the back key (Escape, Backspace, a gamepad's B; deliverKey) and text pasted from the
// clipboard (Ctrl+V, or the page's paste in a browser).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void textPasted(const std::string&) {}
    virtual void keypadDelegateRetain() = 0;
    virtual void keypadDelegateRelease() = 0;
};

// Tells every registered delegate, in the order they registered, of a key or a paste.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    // Off while a scene transition runs: a key then belongs to neither scene and goes nowhere.
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }
    void dispatchBackClicked();
    void dispatchTextPasted(const std::string& text);

private:
    template <class Call>
    void deliver(Call call);

    std::vector<KeypadDelegate*> delegates_;
    bool dispatchEvents_ = true;
};

}  // namespace engine
