/*
 * Brings what the older version saved in two files under "files/" into the users database and
 * renames the files so that later launches do not find them again. Each import reads the whole
 * file, parses the bytes and runs one UPDATE. Only database rows change, not a profile or
 * configuration object already loaded, so importLegacySaveFiles() belongs after the users database
 * is opened and before those objects are read from it.
 */
#include "app/AppGlobals.h"
#include "app/LegacyImport.h"
#include "app/RecordFile.h"
#include "app/SqlStatement.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <cstdio>
#include <optional>

namespace {

// Spelt as the older version's saves expect: keep it so (docs/ARCHITECTURE.md).
constexpr const char* kSaveFile = "game.sav";
constexpr const char* kConfigFile = "game.cfg";

std::string oldSaveFilePath(const std::string& name)
{
    return engine::FileUtils::shared().getWritablePath() + "files/" + name;
}

// The whole file, read without the missing-file notice; empty when it is missing or unreadable.
std::vector<uint8_t> readOldSaveFile(const std::string& name)
{
    engine::FileUtils& files = engine::FileUtils::shared();
    bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    std::optional<std::vector<uint8_t>> bytes = files.getFileData(oldSaveFilePath(name));
    // Put back to the earlier setting, which may have been off already.
    files.setPopupNotify(notify);
    return bytes ? std::move(*bytes) : std::vector<uint8_t>();
}

// Whether the profiles table can be read and holds no row.
bool hasNoProfiles(sqlite3* db)
{
    Statement select = prepareStatement(db, "SELECT pk FROM profiles LIMIT 1");
    // One step tells the cases apart: SQLITE_ROW means there is a profile, SQLITE_DONE an empty
    // table. An error is neither and gives false, so no default row is inserted into a table that
    // cannot be read.
    return select && sqlite3_step(select.get()) == SQLITE_DONE;
}

}  // namespace

bool AppGlobals::oldSaveFileExists(const std::string& name) const
{
    // Asks for 0 bytes, as only whether the read gives a result matters.
    return readFileHead(oldSaveFilePath(name), 0).has_value();
}

bool AppGlobals::backupOldSaveFile(const std::string& name) const
{
    std::string path = oldSaveFilePath(name);
    // Both names lie in the same directory, so this is a plain rename without copying; std::rename
    // returns 0 on success.
    return std::rename(path.c_str(), (path + ".ubk130").c_str()) == 0;
}

void AppGlobals::importSaveFileToDatabase()
{
    std::vector<uint8_t> bytes = readOldSaveFile(kSaveFile);
    if (bytes.empty())
        return;
    LegacySave save = parseLegacySave(bytes);
    // A table without rows would get the default profile only after the import, losing it.
    if (hasNoProfiles(usersDb_))
        PlayerProfile::insertDefaultProfile(usersDb_);
    // An UPDATE that matches no row succeeds and changes nothing, which is why an empty table gets
    // its default row first.
    Statement update = prepareStatement(usersDb_, "UPDATE profiles SET mode=?,pack1=?,puzzle1=?,pack2=?,puzzle2=? WHERE pk=1");
    if (!update)
        return;
    // SQLite numbers the parameters from 1 in the order of the question marks, so these indexes
    // have to follow the column list above.
    sqlite3_bind_int(update.get(), 1, static_cast<int>(save.mode));
    sqlite3_bind_int(update.get(), 2, static_cast<int>(save.relaxPack));
    sqlite3_bind_int(update.get(), 3, static_cast<int>(save.relaxPuzzle));
    sqlite3_bind_int(update.get(), 4, static_cast<int>(save.challengePack));
    sqlite3_bind_int(update.get(), 5, static_cast<int>(save.challengePuzzle));
    sqlite3_step(update.get());
}

void AppGlobals::importConfigFileToDatabase()
{
    std::vector<uint8_t> bytes = readOldSaveFile(kConfigFile);
    if (bytes.empty())
        return;
    LegacyConfig config = parseLegacyConfig(bytes);
    // Without a WHERE clause the values go into whatever rows the table has; an empty table stays
    // empty.
    Statement update = prepareStatement(usersDb_, "UPDATE config SET music=?,sound=?,theme=?");
    if (!update)
        return;
    sqlite3_bind_int(update.get(), 1, config.music);
    sqlite3_bind_int(update.get(), 2, config.sound);
    sqlite3_bind_int(update.get(), 3, config.theme);
    sqlite3_step(update.get());
}

void AppGlobals::importLegacySaveFiles()
{
    if (oldSaveFileExists(kSaveFile)) {
        // Import before rename: the import looks for the file under its original name.
        importSaveFileToDatabase();
        if (backupOldSaveFile(kSaveFile))
            engine::log("game.sav backup");
    }
    if (oldSaveFileExists(kConfigFile)) {
        importConfigFileToDatabase();
        if (backupOldSaveFile(kConfigFile))
            engine::log("game.cfg backup");
    }
}
