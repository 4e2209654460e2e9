// Record files: any bytes decode to their whole records, which encode back to the same bytes.
#include "app/RecordFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

// Decodes the input under a limit taken from its own first byte, compares the re-encoded records
// with the input's leading bytes, then probes single-word reads around the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    size_t limit = size > 0 ? data[0] : 0;
    std::vector<int32_t> records = decodeRecords(bytes, limit);
    if (records.size() != std::min(size / 4, limit))
        std::abort();
    std::vector<uint8_t> encoded = encodeRecords(records);
    if (!std::equal(encoded.begin(), encoded.end(), bytes.begin()))
        std::abort();
    // With 7 bytes, offset 4 leaves three, one too few for a word. Below 3 bytes, size - 3 wraps
    // to a huge offset that must give no value.
    for (uint64_t offset : {uint64_t(0), uint64_t(size), uint64_t(size) - 3, ~uint64_t(0)}) {
        bool whole = offset <= size && size - offset >= 4;
        if (littleEndianWordAt(bytes, offset).has_value() != whole)
            std::abort();
    }
    return 0;
}
