#pragma once

#include <charconv>
#include <string>

namespace soak {

// Reads `text` as a whole number into `number`; false when it is not one, all of it.
template <class Number> bool parseWhole(const std::string& text, Number& number)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace soak
