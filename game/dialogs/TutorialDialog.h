#pragma once

#include "engine/math/Geometry.h"
#include "engine/nodes/Layer.h"
#include "game/dialogs/DialogParts.h"

#include <string>
#include <vector>

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

class StrokeLabelTTF;

// A first-use tutorial over the game scene: over a dimming layer the panel "dialog_tutorial.png"
// slides in, shows the first of its pages, and after a second lets the player tap through them;
// a tap after the last page, or the back key at any time, slides it out, removes it and gives the
// game its input back. The panel comes from and leaves to the top, or the bottom for a tutorial that
// says so. The game adds it to its center node after turning its own input off. Styled with the
// page "tutorial-dlg".
class TutorialDialog : public engine::Layer {
public:
    static constexpr const char* kPage = "tutorial-dlg";
    static constexpr int kPanelTag = 10001;
    static constexpr int kMessageTag = 10002;
    static constexpr int kTapTag = 10003;
    static constexpr float kSlideDuration = 0.2f;
    // How long the arrived panel waits before it takes taps.
    static constexpr float kArrivalPause = 1.0f;

    void onEnter() override;
    // The dialog is modal: it claims every touch before the game's menu and blocks do. A touch that
    // ends strictly inside the window, once taps are taken, turns the page, or after the last one
    // starts the slide out.
    bool touchBegan(engine::Touch* touch) override { return true; }
    void touchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    // Builds the panel, the first page's message and the tap line.
    void initDialog();
    void moveInFromTop();
    void moveInFromBottom();
    void moveOutToTop();
    void moveOutToBottom();
    // Shows the tap line and takes taps.
    void enableTapToContinue();
    // Starts the slide out, once.
    virtual void dismissButtonDidPress(engine::Ref* sender);
    // Removes the dialog from the center node and gives the game its input back.
    virtual void dismissDialog();

    int getPage() const { return page_; }
    int getPageCount() const { return pageCount_; }
    bool isTapEnabled() const { return tapEnabled_; }
    engine::Sprite* getPanel() const;
    StrokeLabelTTF* getMessageLabel() const;
    StrokeLabelTTF* getTapLabel() const;

protected:
    TutorialDialog() = default;
    ~TutorialDialog() override;

    // Touches on, page 1, no pages, taps not taken yet.
    bool init() override;
    // The pages in order; the page count follows them.
    void setMessages(std::vector<std::string> messages);
    // Whether the panel slides in from and out to the bottom.
    virtual bool slidesAtBottom() const { return false; }

private:
    // Straight above or below the resting place, out of the window.
    engine::Point outsidePosition(bool top) const;
    void slideIn(bool top);
    void slideOut(bool top);

    int page_ = 1;
    int pageCount_ = 0;
    bool tapEnabled_ = false;
    bool leaving_ = false;
    std::vector<std::string> messages_;
    engine::Size designSize_ = dialog_parts::kDesignArea;
    // Where the theme places the panel; the slides start and end straight above or below it.
    engine::Point restingPosition_;
};
