#pragma once

#include <vector>

namespace engine {

// Receives the back key (the desktop front end maps Escape and Backspace to it).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keypadDelegateRetain() = 0;
    virtual void keypadDelegateRelease() = 0;
};

// Tells every registered delegate, in the order they registered, that the back key was pressed.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    void dispatchBackClicked();

private:
    std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
