#pragma once

#include "engine/base/RefPtr.h"
#include "engine/keys/FocusRing.h"
#include "engine/keys/KeyPress.h"
#include "engine/nodes/Layer.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

// One alert drawn above the running scene, as a phone draws its native dialogs: the window dimmed,
// and a panel with the title, the message and the buttons in order (side by side for up to two,
// one under the other for more).
//
// While it is interactive it claims every touch before any other handler of the game, menus
// included, so nothing below it can be touched; a touch that begins on a button and ends on it
// presses that button, which is reported as its index (0 for the first).
//
// While it is open the host hands it every key. The focus, shown by a ring, starts on the cancel choice: the last
// button, which the game's alerts give to the answer that changes nothing ("No", "Cancel"), or the
// only one. Tab and the arrow keys move the focus, Return and Space press the focused button and
// the back key presses the cancel choice; a press from the keyboard is reported as a touch's is.
class AlertOverlay : public engine::Layer {
public:
    // Ahead of every handler the game registers.
    static constexpr int kTouchPriority = INT_MIN / 2;
    static constexpr int kPanelTag = 1;
    static constexpr int kTitleTag = 2;
    static constexpr int kMessageTag = 3;
    // Button i has the tag kFirstButtonTag + i, inside the panel.
    static constexpr int kFirstButtonTag = 10;

    // Hears which overlay was pressed, and the index of its button.
    using PressHandler = std::function<void(AlertOverlay* overlay, int index)>;

    // `buttons` must hold at least one title. Texts are drawn in `fontName`.
    static AlertOverlay* create(const std::string& title, const std::string& message,
                                const std::vector<std::string>& buttons, const std::string& fontName,
                                PressHandler onPress);
    bool initWithAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                       const std::string& fontName, PressHandler onPress);

    // An overlay covered by a newer one stays on screen but takes no touches and no keys.
    void setInteractive(bool interactive) { setTouchEnabled(interactive); }
    bool isInteractive() const { return isTouchEnabled(); }

    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    int cancelIndex() const { return buttonCount() - 1; }
    int focusedIndex() const { return focused_; }
    engine::FocusRing* getFocusRing() const { return ring_.get(); }
    // The middle of button `index` in window coordinates (design points).
    engine::Point buttonCentre(int index) const;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    void keyPressed(const engine::KeyPress& press);

private:
    AlertOverlay() = default;

    // The button under the touch, or -1.
    int buttonAt(const engine::Touch* touch) const;
    void highlight(int index);
    void setFocus(int index);
    void press(int index);

    std::vector<engine::RefPtr<engine::LayerColor>> buttons_;
    PressHandler onPress_;
    const engine::Touch* tracked_ = nullptr;
    int pressed_ = -1;
    int focused_ = 0;
    engine::RefPtr<engine::FocusRing> ring_;
};

}  // namespace desktop
