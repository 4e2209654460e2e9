#pragma once

#include "engine/nodes/Node.h"

#include <concepts>
#include <functional>

namespace engine {

// Something a menu shows and the player can press. Pressing it (activate) calls its callback with
// the item as the sender, usually a member function of the layer that owns the menu. The target
// is not retained: it is expected to own the item through the node tree.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    // Binds a member function taking the sender (as Ref*, Node*, MenuItem* or the like).
    template <class T, class U, class Sender>
        requires std::derived_from<T, U> && std::convertible_to<MenuItem*, Sender*>
    static Callback bind(T* target, void (U::*selector)(Sender*))
    {
        if (!target || !selector)
            return {};
        return [target, selector](MenuItem* sender) { (target->*selector)(sender); };
    }

    static MenuItem* create(Callback callback = {});
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    template <class T, class U, class Sender>
    void setTarget(T* target, void (U::*selector)(Sender*))
    {
        setCallback(bind(target, selector));
    }

    // Runs the callback when the item is enabled.
    virtual void activate();
    // A second callback for a finger held on the item (see Menu::kLongPressSeconds); with one, the
    // release that ends a long press does not activate the item.
    void setLongPressCallback(Callback callback) { longPressCallback_ = std::move(callback); }
    bool hasLongPress() const { return static_cast<bool>(longPressCallback_); }
    // Runs the long press callback when the item is enabled.
    void activateLongPress();
    // The finger is on the item (selected) or has left it (unselected).
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

protected:
    MenuItem() = default;

private:
    Callback callback_;
    Callback longPressCallback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
