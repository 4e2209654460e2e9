#pragma once

#include "engine/label/TextAlignment.h"

#include "engine/base/SdlForward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A soft black copy of the text under it, in pixels (y down).
struct TextShadow {
    int offsetX = 0;
    int offsetY = 0;
    float opacity = 0;     // 0..1
    float blurRadius = 0;  // box radius of each blur pass
};

// What to draw: the text, the face, the box in pixels (0 on an axis fits that axis to the text)
// and the alignment of the lines in it.
struct TextImageRequest {
    std::string text;
    TTF_Font* font = nullptr;
    int boxWidth = 0;
    int boxHeight = 0;
    TextAlignment alignment = TextAlignment::Center;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
    std::optional<TextShadow> shadow;
};

// ARGB pixels, row-major: white text over its black shadow, with straight alpha, so a tint
// colours the text and leaves the shadow black.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // Where the picture of the text alone (as drawn without a shadow) lies in this one, in pixels
    // from the top-left corner: the box on a boxed axis, the lines on a fitted one.
    int textX = 0;
    int textY = 0;
    int textWidth = 0;
    int textHeight = 0;
};

// Lays out and draws the text. An axis fitted to the text grows so that the shadow fits too;
// a boxed axis keeps the box and cuts off what falls outside.
TextImage renderTextImage(const TextImageRequest& request);

}  // namespace engine
