#pragma once

namespace engine {

// Where each line of a label sits across its box.
enum class TextAlignment {
    Left,
    Center,
    Right,
};

// Where the block of lines sits down its box.
enum class VerticalTextAlignment {
    Top,
    Center,
    Bottom,
};

}  // namespace engine
