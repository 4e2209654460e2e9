#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Java strings are UTF-16; the game's are UTF-8. Both directions replace what is not valid
// (a malformed or overlong byte sequence, a lone surrogate) with U+FFFD, so any text crosses.
std::vector<uint16_t> utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(const uint16_t* units, size_t count);
