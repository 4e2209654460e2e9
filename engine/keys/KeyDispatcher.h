#pragma once

#include "engine/keys/FocusNavigator.h"
#include "engine/keys/KeyPress.h"
#include "engine/math/Geometry.h"

#include <vector>

namespace engine {

// Hears key presses before the focus of the pages does.
class KeyDelegate {
public:
    virtual ~KeyDelegate() = default;
    // True when the press was used: nobody after this delegate hears it.
    virtual bool keyPressed(const KeyPress& press) = 0;
    virtual void keyDelegateRetain() = 0;
    virtual void keyDelegateRelease() = 0;
};

// Delivers a key press to the registered delegates in priority order (lower numbers first, then
// the order of registration) until one uses it, and then to the focus navigator, which moves the
// focus among the buttons and cells on screen. The back key that nobody uses is left to the
// caller, which hands it to the keypad dispatcher. Delegates may register or unregister while
// they handle a press: the press goes on to those registered when it arrived that still are.
class KeyDispatcher {
public:
    void addDelegate(KeyDelegate* delegate, int priority);
    void removeDelegate(KeyDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeyDelegate* delegate) const;

    // Off while a scene transition runs: presses and the wheel then go nowhere, and a back key
    // counts as used, so it does not reach the keypad dispatcher either.
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Whether someone used the press.
    bool dispatchKey(const KeyPress& press);
    // The mouse wheel over a point in design points; `steps` above 0 turn towards the content's
    // end (down, or right in a horizontal view). Whether a scroll view took it.
    bool dispatchWheel(Point location, float steps) { return dispatchEvents_ && focus_.scrollWheel(location, steps); }

    FocusNavigator& getFocus() { return focus_; }

private:
    struct Entry {
        KeyDelegate* delegate = nullptr;
        int priority = 0;
    };

    std::vector<Entry> delegates_;
    FocusNavigator focus_;
    bool dispatchEvents_ = true;
};

}  // namespace engine
