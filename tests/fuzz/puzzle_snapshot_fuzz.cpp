// The file of the puzzle in progress: any bytes are read without harm, and a snapshot they hold
// writes back to a text that reads as the same snapshot.
#include "app/PuzzleSnapshot.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string fault;
    std::optional<PuzzleSnapshot> read =
        PuzzleSnapshot::decode(std::string_view(reinterpret_cast<const char*>(data), size), fault);
    if (read.has_value() == !fault.empty())
        std::abort();
    if (!read)
        return 0;
    std::optional<PuzzleSnapshot> again = PuzzleSnapshot::decode(read->encode(), fault);
    if (!again || *again != *read)
        std::abort();
    return 0;
}
