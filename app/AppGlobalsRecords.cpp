#include "app/AppGlobals.h"
#include "app/RecordFile.h"
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <optional>

namespace {

constexpr uint32_t kLastOlderVersion = 0x010008FF;

// A file of the writable directory.
std::string writablePath(const std::string& name)
{
    return engine::FileUtils::shared().getWritablePath() + name;
}

std::string recordPath(const char* format, int pack)
{
    char name[32];
    std::snprintf(name, sizeof name, format, pack);
    return writablePath(name);
}

// Spelt as the older version's files expect: keep it so (docs/ARCHITECTURE.md).
std::string relaxPath(const Pack* pack)
{
    return recordPath("relax%02d.mvs", pack->getPackNumber());
}

std::string challengePath(const Pack* pack)
{
    return recordPath("challenge%02d.mvs", pack->getPackNumber());
}

}  // namespace

int AppGlobals::movesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode) const
{
    Pack* found = packFromId(pack);
    return found ? found->movesForPuzzle(puzzle, mode) : 0;
}

void AppGlobals::setMovesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode, int moves)
{
    Pack* found = packFromId(pack);
    if (!found)
        return;
    found->setMovesForPuzzle(puzzle, mode, moves);
    if (mode == 0)
        found->saveRelaxStatsToFile(relaxPath(found));
    else
        found->saveChallengeStatsToFile(challengePath(found));
}

void AppGlobals::saveStatisticsToFile()
{
    for (Pack* pack : packs_) {
        pack->saveRelaxStatsToFile(relaxPath(pack));
        pack->saveChallengeStatsToFile(challengePath(pack));
    }
}

void AppGlobals::loadStatisticsFromFile()
{
    for (Pack* pack : packs_) {
        pack->initRelaxStatsWithFile(relaxPath(pack));
        pack->initChallengeStatsWithFile(challengePath(pack));
    }
}

void AppGlobals::loadSavedGameVersionFromFile()
{
    savedGameVersion_ = 0;
    if (std::optional<std::vector<uint8_t>> bytes = readFileHead(writablePath("version.dat"), 4))
        savedGameVersion_ = littleEndianWordAt(*bytes, 0).value_or(0);
}

bool AppGlobals::updateSavedGameVersion()
{
    if (savedGameVersion_ > kLastOlderVersion)
        return false;
    const int32_t version[] = {static_cast<int32_t>(kSavedGameVersion)};
    replaceFileAtomically(writablePath("version.dat"), encodeRecords(version));
    savedGameVersion_ = kSavedGameVersion;
    return true;
}

void AppGlobals::resetStatistics()
{
    for (Pack* pack : packs_)
        pack->resetStatistics();
    saveStatisticsToFile();
    if (PlayerProfile* profile = currentProfile()) {
        for (unsigned mode : {0u, 1u}) {
            profile->setMode(mode);
            profile->setCurrentPack(0);
            profile->setCurrentPuzzle(0);
        }
        if (profile->getHintPoint() <= 9)
            profile->setHintPoint(10);
        profile->updateDatabase();
    }
    if (statistics_)
        statistics_->resetStats();
}
