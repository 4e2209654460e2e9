// libFuzzer target for the board-string decoder: any input decodes without overrunning its number
// buffer into one descriptor per space before the first newline, and every descriptor that lies in
// the packed 12 bits reads back equal from the entry written for it.
#include "puzzle/rules/BoardString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string entryFor(uint32_t descriptor)
{
    auto field = [descriptor](int shift, uint32_t mask) { return std::to_string(descriptor >> shift & mask); };
    return field(8, 0xF) + "," + field(4, 0xF) + "," + field(3, 0x1) + "," + field(2, 0x1) + "," + field(0, 0x3) + " ";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<uint32_t> descriptors = decodeBoardString(input);

    std::string_view board = input.substr(0, input.find('\n'));
    size_t entries = 0;
    for (char c : board)
        entries += c == ' ';
    if (descriptors.size() != entries)
        std::abort();

    std::string rewritten;
    std::vector<uint32_t> packed;
    for (uint32_t descriptor : descriptors) {
        if (descriptor < 0x1000) {
            rewritten += entryFor(descriptor);
            packed.push_back(descriptor);
        }
    }
    if (decodeBoardString(rewritten) != packed)
        std::abort();
    return 0;
}
