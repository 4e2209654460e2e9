// The older version's "game.sav" and "game.cfg": any bytes give values within their ranges.
#include "app/LegacyImport.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    LegacySave save = parseLegacySave(bytes);
    if (save.mode > 1 || save.relaxPack > 3 || save.challengePack > 3 || save.relaxPuzzle > 599 ||
        save.challengePuzzle > 599)
        std::abort();
    LegacyConfig config = parseLegacyConfig(bytes);
    if ((size < 1 && config.music) || (size < 2 && config.sound) || (size < 4 && config.theme))
        std::abort();
    return 0;
}
