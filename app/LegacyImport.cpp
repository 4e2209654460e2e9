/*
 * Turns the bytes of the two old save files into plain value structs, touching neither files nor
 * database. A word or byte that is not there reads as 0, so a short or empty file still parses.
 */
#include "app/LegacyImport.h"

#include "app/RecordFile.h"

namespace {

constexpr uint32_t kHighestMode = 1;
constexpr uint32_t kHighestPack = 3;
constexpr uint32_t kHighestPuzzle = 599;

uint32_t wordAt(std::span<const uint8_t> bytes, uint64_t word)
{
    return littleEndianWordAt(bytes, word * 4).value_or(0);
}

uint32_t within(uint32_t value, uint32_t highest)
{
    return value > highest ? 0 : value;
}

uint8_t byteAt(std::span<const uint8_t> bytes, size_t offset)
{
    return offset < bytes.size() ? bytes[offset] : 0;
}

}  // namespace

LegacySave parseLegacySave(std::span<const uint8_t> bytes)
{
    uint32_t relaxPack = wordAt(bytes, 1);
    uint32_t challengePack = wordAt(bytes, 2);
    LegacySave save;
    save.mode = within(wordAt(bytes, 0), kHighestMode);
    save.relaxPack = within(relaxPack, kHighestPack);
    // The pack as stored picks the word, in 64 bits so that a huge one cannot wrap round: pack 2
    // reads word 7, and pack 9 reads word 21 although relaxPack itself becomes 0.
    save.relaxPuzzle = within(wordAt(bytes, 3 + 2 * uint64_t(relaxPack)), kHighestPuzzle);
    save.challengePack = within(challengePack, kHighestPack);
    save.challengePuzzle = within(wordAt(bytes, 4 + 2 * uint64_t(challengePack)), kHighestPuzzle);
    return save;
}

LegacyConfig parseLegacyConfig(std::span<const uint8_t> bytes)
{
    return {byteAt(bytes, 0), byteAt(bytes, 1), byteAt(bytes, 3)};
}
