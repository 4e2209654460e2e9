#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// The small panel "waiting_alert.png" with a line of text, shown on the puzzle while the solver
// runs. It takes the size of the node it is added to, so that the theme's parent names ("hwp",
// "hhp") centre it there. Styled with the page "waiting-dlg".
class WaitingDialog : public engine::Layer {
public:
    static constexpr const char* kPage = "waiting-dlg";
    static constexpr int kPanelTag = 1;
    static constexpr int kTitleTag = 2;

    // Null for a null message.
    static WaitingDialog* dialogWithMessage(const char* message);
    bool initWithMessage(const char* message);

    // Takes the parent's size and places the panel and its text from the theme.
    void onEnter() override;

    engine::Sprite* getPanel() const;
    engine::LabelTTF* getTitle() const;

protected:
    WaitingDialog() = default;
};
