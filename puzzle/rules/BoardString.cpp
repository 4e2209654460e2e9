/*
 * Turns the text of a board into one packed word per block in a single pass: characters gather in
 * a buffer, a separator turns them into a number, and a space also packs the numbers gathered so
 * far.
 */
#include "puzzle/rules/BoardString.h"

#include <array>
#include <cstddef>
#include <cstdlib>

namespace {

// Characters of one number that are kept; the buffer holds them and the terminator.
constexpr size_t kNumberCharacters = 7;
constexpr size_t kEntryNumbers = 5;

}  // namespace

uint32_t packBlockDescriptor(int x, int y, int horizontal, int red, int length)
{
    // The entry "0,2,1,1,2 " gives 2 | 4 | 8 | 32 = 46.
    return static_cast<uint32_t>(length) | static_cast<uint32_t>(red) << 2 |
           static_cast<uint32_t>(horizontal) << 3 | static_cast<uint32_t>(y) << 4 | static_cast<uint32_t>(x) << 8;
}

std::vector<uint32_t> decodeBoardString(std::string_view text)
{
    std::vector<uint32_t> descriptors;
    std::array<int, kEntryNumbers> numbers{};
    size_t numberIndex = 0;
    std::array<char, kNumberCharacters + 1> buffer{};
    size_t used = 0;

    for (char c : text) {
        if (c == '\n')
            break;
        if (c != ',' && c != ' ') {
            // Seven characters keep the value well within the range of an int.
            if (used < kNumberCharacters)
                buffer[used++] = c;
            continue;
        }
        buffer[used] = '\0';
        int value = std::atoi(buffer.data());
        used = 0;
        if (numberIndex < kEntryNumbers)
            numbers[numberIndex++] = value;
        if (c == ' ') {
            descriptors.push_back(packBlockDescriptor(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]));
            // Without this reset a short entry would inherit numbers from the one before it.
            numbers = {};
            numberIndex = 0;
        }
    }
    return descriptors;
}
