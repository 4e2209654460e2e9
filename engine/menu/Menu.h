#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Layer.h"

#include <initializer_list>
#include <vector>

namespace engine {

// A layer holding menu items. It covers the window and sits at its centre, so an item at (0, 0)
// shows in the middle of the screen. It takes touches before other targeted delegates (priority
// kHandlerPriority) and swallows what it claims: a touch that begins on an enabled item selects
// that item for the whole touch. While the finger moves the item is selected when the finger is
// on it and unselected when it is not (the selection never passes to another item); on release
// the item is unselected and activated if the finger is still on it. An item with a long press
// callback that the finger holds for kLongPressSeconds gets that callback instead, and its release
// activates nothing. The menu's colour and opacity cascade to its items.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;
    static constexpr float kLongPressSeconds = 0.5f;

    // Null entries are skipped.
    static Menu* create(std::initializer_list<MenuItem*> items = {});
    bool initWithItems(const std::vector<MenuItem*>& items);

    bool carriesColor() const override { return true; }

    // A disabled menu claims no touches; one it is tracking is dropped with its item unselected.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item a touch is on: the first enabled, visible item in child order whose rectangle
    // holds the touch. Subclasses may look differently.
    virtual MenuItem* itemForTouch(Touch* touch);

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // The dispatcher lets go of the menu (touch handling off, off the stage): a tracked touch
    // will not come back, so its item is unselected.
    void touchDelegateRelease() override;

protected:
    Menu() = default;

    // The item the touch being tracked began on; null while the menu waits for a touch.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    // Whether the touch is the one the menu is tracking.
    bool isTracking(const Touch* touch) const { return selectedItem_ && touch == trackedTouch_; }
    // Ends the tracking of the current touch: its item is unselected and the menu waits again.
    // Returns the item, kept alive for the caller's statement.
    RefPtr<MenuItem> stopTracking();
    static bool touchIsOn(const Node* item, const Touch* touch);

private:
    void longPressDue(float dt);

    RefPtr<MenuItem> selectedItem_;
    const Touch* trackedTouch_ = nullptr;
    bool longPressed_ = false;
    bool enabled_ = true;
};

}  // namespace engine
