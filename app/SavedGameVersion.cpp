/*
 * Keeps a version number in memory and as one little-endian word on disk. load() has to run before
 * update(), which judges by the value in memory and does not read the file.
 */
#include "app/SavedGameVersion.h"

#include "app/RecordFile.h"
#include "engine/platform/FileUtils.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The highest number still treated as older; kCurrent, 0x01000900, is the very next one.
constexpr uint32_t kLastOlderVersion = 0x010008FF;

std::string versionPath()
{
    return engine::FileUtils::shared().getWritablePath() + "version.dat";
}

}  // namespace

void SavedGameVersion::load()
{
    value_ = 0;
    if (std::optional<std::vector<uint8_t>> bytes = readFileHead(versionPath(), 4))
        value_ = littleEndianWordAt(*bytes, 0).value_or(0);
}

bool SavedGameVersion::update()
{
    if (value_ > kLastOlderVersion)
        return false;
    const int32_t version[] = {static_cast<int32_t>(kCurrent)};
    replaceFileAtomically(versionPath(), encodeRecords(version));
    value_ = kCurrent;
    return true;
}
