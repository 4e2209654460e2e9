#include "engine/base/DecimalText.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

std::optional<float> parseDecimal(std::string_view text)
{
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    // strtof wants a terminated string; the copy is short.
    std::string terminated(text);
    char* end = nullptr;
    float value = std::strtof(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size())
        return std::nullopt;
    return value;
}

}  // namespace engine
