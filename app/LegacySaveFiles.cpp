#include "app/LegacySaveFiles.h"

#include "app/AppDatabases.h"
#include "app/DatabaseFiles.h"
#include "app/LegacyImport.h"
#include "app/PlayerProfile.h"
#include "app/RecordFile.h"
#include "app/SqlStatement.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace {

// Spelt as the older version's saves expect: keep it so (docs/ARCHITECTURE.md).
constexpr const char* kSaveFile = "game.sav";
constexpr const char* kConfigFile = "game.cfg";
// A real save holds a few hundred bytes; anything far larger is not one and is not read.
constexpr uintmax_t kLargestSaveFile = 64 * 1024;

std::string oldSaveFilePath(const std::string& name)
{
    return engine::FileUtils::shared().getWritablePath() + "files/" + name;
}

// The whole file, read without the missing-file notice; nullopt when it is missing, unreadable or
// larger than any save (logged).
std::optional<std::vector<uint8_t>> readOldSaveFile(const std::string& name)
{
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(oldSaveFilePath(name), error);
    if (!error && size > kLargestSaveFile) {
        engine::log("WARNING: %s holds %ju bytes, more than any save; it is not imported and stays as it is.",
                    name.c_str(), size);
        return std::nullopt;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    std::optional<std::vector<uint8_t>> bytes = files.getFileData(oldSaveFilePath(name));
    files.setPopupNotify(notify);
    return bytes;
}

// Whether the statement ran and changed a row of a database on disk.
bool reachedTheDisk(sqlite3* db, sqlite3_stmt* statement)
{
    return sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) > 0 && isPersistent(db);
}

// Whether the profiles table can be read and holds no row.
bool hasNoProfiles(sqlite3* db)
{
    Statement select = prepareStatement(db, "SELECT pk FROM profiles LIMIT 1");
    return select && sqlite3_step(select.get()) == SQLITE_DONE;
}

}  // namespace

bool LegacySaveFiles::exists(const std::string& name) const
{
    return readFileHead(oldSaveFilePath(name), 0).has_value();
}

bool LegacySaveFiles::backUp(const std::string& name) const
{
    std::string path = oldSaveFilePath(name);
    return std::rename(path.c_str(), (path + ".ubk130").c_str()) == 0;
}

bool LegacySaveFiles::importSaveFile() const
{
    std::optional<std::vector<uint8_t>> bytes = readOldSaveFile(kSaveFile);
    if (!bytes)
        return false;
    if (bytes->empty())
        return true;
    LegacySave save = parseLegacySave(*bytes);
    sqlite3* db = databases_.users();
    // A table without rows would get the default profile only after the import, losing it.
    if (hasNoProfiles(db))
        PlayerProfile::insertDefaultProfile(db);
    Statement update = prepareStatement(db, "UPDATE profiles SET mode=?,pack1=?,puzzle1=?,pack2=?,puzzle2=? WHERE pk=1");
    if (!update)
        return false;
    sqlite3_bind_int(update.get(), 1, static_cast<int>(save.mode));
    sqlite3_bind_int(update.get(), 2, static_cast<int>(save.relaxPack));
    sqlite3_bind_int(update.get(), 3, static_cast<int>(save.relaxPuzzle));
    sqlite3_bind_int(update.get(), 4, static_cast<int>(save.challengePack));
    sqlite3_bind_int(update.get(), 5, static_cast<int>(save.challengePuzzle));
    return reachedTheDisk(db, update.get());
}

bool LegacySaveFiles::importConfigFile() const
{
    std::optional<std::vector<uint8_t>> bytes = readOldSaveFile(kConfigFile);
    if (!bytes)
        return false;
    if (bytes->empty())
        return true;
    LegacyConfig config = parseLegacyConfig(*bytes);
    sqlite3* db = databases_.users();
    Statement update = prepareStatement(db, "UPDATE config SET music=?,sound=?,theme=?");
    if (!update)
        return false;
    sqlite3_bind_int(update.get(), 1, config.music);
    sqlite3_bind_int(update.get(), 2, config.sound);
    sqlite3_bind_int(update.get(), 3, config.theme);
    return reachedTheDisk(db, update.get());
}

void LegacySaveFiles::importAll() const
{
    for (auto [name, import] : {std::pair{kSaveFile, &LegacySaveFiles::importSaveFile},
                                std::pair{kConfigFile, &LegacySaveFiles::importConfigFile}}) {
        if (!exists(name))
            continue;
        if (!(this->*import)()) {
            engine::log("WARNING: %s did not reach a users database on disk; it stays for the next launch.", name);
            continue;
        }
        if (backUp(name))
            engine::log("%s backup", name);
    }
}
