#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The number a whole text spells in decimal ("12", "-0.5", "1e3"); nothing when the text is empty,
// starts with a space or a plus sign, or holds anything after the number.
std::optional<float> parseDecimal(std::string_view text);

}  // namespace engine
