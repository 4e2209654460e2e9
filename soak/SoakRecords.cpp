/*
 * Finds and reads the record files of a data directory, one for each mode and pack, into a table
 * indexed by mode, pack and puzzle.
 */
#include "soak/SoakRecords.h"

#include "app/RecordFile.h"

#include <cstdio>
#include <optional>

namespace soak {

const char* modeName(unsigned mode)
{
    return mode == 1 ? "challenge" : "relax";
}

std::string recordFilePath(const std::string& dataDir, unsigned mode, unsigned pack)
{
    char name[32];
    std::snprintf(name, sizeof name, "/%s%02u.mvs", modeName(mode), pack);
    return dataDir + name;
}

Records readRecords(const std::string& dataDir, const std::vector<size_t>& puzzleCounts)
{
    Records records;
    for (unsigned mode : {0u, 1u}) {
        for (unsigned pack = 0; pack < puzzleCounts.size(); ++pack) {
            size_t count = puzzleCounts[pack];
            // A record takes four bytes, so a pack of 250 puzzles asks for 1000.
            std::optional<std::vector<uint8_t>> bytes = readFileHead(recordFilePath(dataDir, mode, pack), count * 4);
            std::vector<int32_t> packRecords = bytes ? decodeRecords(*bytes, count) : std::vector<int32_t>();
            // Keeps each pack exactly as long as its puzzle count, so callers can index by puzzle
            // without testing for a missing file.
            packRecords.resize(count, 0);
            records[mode].push_back(std::move(packRecords));
        }
    }
    return records;
}

}  // namespace soak
