#pragma once

#include "engine/base/RefPtr.h"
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
// presses that button, which is reported as its index (0 for the first). The back key does not
// reach it: an alert closes only by an answer.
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

    // An overlay covered by a newer one stays on screen but takes no touches.
    void setInteractive(bool interactive) { setTouchEnabled(interactive); }
    bool isInteractive() const { return isTouchEnabled(); }

    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    // The middle of button `index` in window coordinates (design points).
    engine::Point buttonCentre(int index) const;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    AlertOverlay() = default;

    // The button under the touch, or -1.
    int buttonAt(const engine::Touch* touch) const;
    void highlight(int index);

    std::vector<engine::RefPtr<engine::LayerColor>> buttons_;
    PressHandler onPress_;
    const engine::Touch* tracked_ = nullptr;
    int pressed_ = -1;
};

}  // namespace desktop
