#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

class ScrollView;

// The thin bar along a scroll view's right edge (its bottom edge when it scrolls sideways) whose
// length and place show how much of the content is in view and where. It shows while the content
// moves and fades out once it has stood still for kFadeDelay. Content that fits the view shows
// no bar.
class ScrollIndicator : public LayerColor {
public:
    static constexpr float kThickness = 3;
    // The gap between the bar and the view's edges.
    static constexpr float kInset = 2;
    static constexpr float kMinLength = 16;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kFadeDuration = 0.3f;
    static constexpr uint8_t kOpacity = 120;

    static ScrollIndicator* create();
    // Hidden until the first reveal.
    bool init() override;

    // Places the bar for the view's current offset and shows it, starting the fade afresh.
    void reveal(const ScrollView& view);

protected:
    ScrollIndicator() = default;

private:
    // False when the content fits the view along the axis.
    bool place(const ScrollView& view);
};

}  // namespace engine
