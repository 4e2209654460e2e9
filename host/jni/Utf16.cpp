/*
 * Converts between UTF-8 and UTF-16 one code point at a time: decodeUtf8 feeds utf8ToUtf16, and
 * appendUtf8 writes what utf16ToUtf8 reads. Malformed input never stops a conversion; it becomes
 * U+FFFD and reading resumes.
 */
#include "host/jni/Utf16.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the code point at text[at], moving `at` past it; a bad sequence yields U+FFFD and
// skips only its first byte.
char32_t decodeUtf8(std::string_view text, size_t& at)
{
    unsigned char lead = static_cast<unsigned char>(text[at]);
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upward would exceed U+10FFFF, so
    // they get length 0, as do stray continuation bytes.
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                  : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    // The shift keeps the lead's payload bits: for length 3 the mask is 0x0F. The bytes E2 82 AC
    // build up 0x2, 0x82, then 0x20AC.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) {
            ++at;
            return kReplacement;
        }
        point = (point << 6) | (byte & 0x3F);
    }
    // Two-byte overlong forms need no test here, as their leads were refused above.
    bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return point;
}

void appendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::vector<uint16_t> utf8ToUtf16(std::string_view text)
{
    std::vector<uint16_t> units;
    // No code point takes more UTF-16 units than UTF-8 bytes, so this is enough.
    units.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t point = decodeUtf8(text, at);
        if (point < 0x10000) {
            units.push_back(static_cast<uint16_t>(point));
        } else {
            // U+1F600 leaves 0xF600: the upper bits, 0x3D, give 0xD83D and the lower ten, 0x200,
            // give 0xDE00.
            point -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 | (point >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 | (point & 0x3FF)));
        }
    }
    return units;
}

std::string utf16ToUtf8(const uint16_t* units, size_t count)
{
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        char32_t unit = units[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // Skips the low surrogate just consumed with its high one.
            ++i;
        } else {
            appendUtf8(out, high || low ? kReplacement : unit);
        }
    }
    return out;
}
