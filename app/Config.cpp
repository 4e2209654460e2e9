/*
 * Keeps the player's settings in memory, reads them from and writes them to the config table, and
 * swaps the sprite sheets when the theme changes. Reading starts by adding missing columns,
 * because the select names them, and ends by loading the saved theme through setTheme. Throughout,
 * theme_ tells which theme's frames are to be removed at the next change. Setters and setTheme
 * change memory alone; a change lasts beyond the run once updateDatabase has written it.
 */
#include "app/Config.h"

#include "app/AppGlobals.h"
#include "app/SqlStatement.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kThemeSheetCount = 2;
// Theme ids run from 0 to kHighestTheme.
constexpr int kHighestTheme = 10;

// "<folder>/theme<NN>-<sheet>.plist", NN being the theme id + 1.
std::string themeSheetName(int theme, int sheet)
{
    std::string folder = AppGlobals::sharedAppGlobals()->getpriteSheetFolder();
    char name[64];
    // Theme 0, sheet 0 gives "/theme01-0.plist" and theme 10, sheet 1 gives "/theme11-1.plist".
    // The id is widened before 1 is added, so even the largest int does not overflow.
    std::snprintf(name, sizeof name, "/theme%02lld-%d.plist", static_cast<long long>(theme) + 1, sheet);
    return folder + name;
}

// Whether both sprite sheets of the theme are among the resources, asked without the missing-file notice.
bool themeSheetsExist(int theme)
{
    engine::FileUtils& files = engine::FileUtils::shared();
    // The caller's notice setting is saved here and put back after the loop; an early return
    // between the two would leave notices off for the rest of the game.
    bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    bool found = true;
    for (int sheet = 0; sheet < kThemeSheetCount && found; ++sheet)
        found = files.isFileExist(files.fullPathForFilename(themeSheetName(theme, sheet)));
    files.setPopupNotify(notify);
    return found;
}

}  // namespace

Config* Config::create()
{
    return engine::createAutoreleased(new Config, true);
}

bool Config::initWithDatabase(sqlite3* db)
{
    engine::log("Starting Config::initWithDatabase()...");
    // Must be set before updateDBSchema, which works on db_.
    db_ = db;
    updateDBSchema();
    // Names as existing users databases hold them: keep them so (docs/ARCHITECTURE.md).
    Statement select = prepareStatement(db_, "SELECT music,sound,theme,tutorial_hint,tutorial_undo,theme_count FROM config");
    if (!select)
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(db_));
    if (select && sqlite3_step(select.get()) == SQLITE_ROW) {
        // Columns are read by position, so these indexes must follow the order of names in the
        // select. A NULL column reads as 0.
        music_ = static_cast<unsigned>(sqlite3_column_int(select.get(), 0));
        sound_ = static_cast<unsigned>(sqlite3_column_int(select.get(), 1));
        theme_ = sqlite3_column_int(select.get(), 2);
        tutorialHint_ = sqlite3_column_int(select.get(), 3);
        tutorialUndo_ = sqlite3_column_int(select.get(), 4);
        themeCount_ = static_cast<unsigned>(sqlite3_column_int(select.get(), 5));
        // The range is checked first, so sheets are looked up for real theme ids only. Theme 0 is
        // taken without looking for its sheets, since it is itself the fallback.
        if (theme_ < 0 || theme_ > kHighestTheme) {
            engine::log("WARNING: Config theme %d is not a theme; using theme 0.", theme_);
            theme_ = 0;
        } else if (theme_ != 0 && !themeSheetsExist(theme_)) {
            engine::log("WARNING: Config theme %d has no sprite sheets among the resources; using theme 0.", theme_);
            theme_ = 0;
        }
    } else {
        useDefaults();
        engine::log("WARNING: Failed to get config from database using default config '%s'.", databaseMessage(db_));
    }
    // The select has been stepped once, not to its end; releasing it here finishes the read before
    // the sprite sheets are loaded.
    select.reset();
    engine::log("Done Config::initWithDatabase()");
    // theme_ already holds this value, so without force setTheme would return at once and no theme
    // sheet would be loaded.
    setTheme(static_cast<unsigned>(theme_), true);
    return true;
}

// These values equal the member initializers, and the last three also equal the column defaults in
// updateDBSchema. A change to one belongs in all of them.
void Config::useDefaults()
{
    music_ = 1;
    sound_ = 1;
    theme_ = 0;
    tutorialHint_ = 1;
    tutorialUndo_ = 1;
    themeCount_ = 3;
}

void Config::updateDBSchema()
{
    // The select is prepared but never stepped: preparing fails when one of the columns is
    // missing, and that is all the probe needs to learn.
    Statement probe = prepareStatement(db_, "SELECT tutorial_hint,tutorial_undo,theme_count FROM config");
    if (probe)
        return;
    // Each column has its own statement, so one that is already present makes just that statement
    // fail and the others are still added.
    for (const char* sql : {"ALTER TABLE config ADD COLUMN tutorial_hint INTEGER DEFAULT 1",
                            "ALTER TABLE config ADD COLUMN tutorial_undo INTEGER DEFAULT 1",
                            "ALTER TABLE config ADD COLUMN theme_count INTEGER DEFAULT 3"}) {
        if (Statement alter = prepareStatement(db_, sql))
            sqlite3_step(alter.get());
    }
}

void Config::updateDatabase()
{
    Statement update = prepareStatement(
        db_, "UPDATE config SET music=?,sound=?,theme=?,tutorial_hint=?,tutorial_undo=?,theme_count=?");
    if (!update) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(db_));
        return;
    }
    // Bind positions count from 1, unlike the result columns read in initWithDatabase, and follow
    // the order of the question marks in the statement.
    sqlite3_bind_int(update.get(), 1, static_cast<int>(music_));
    sqlite3_bind_int(update.get(), 2, static_cast<int>(sound_));
    sqlite3_bind_int(update.get(), 3, theme_);
    sqlite3_bind_int(update.get(), 4, tutorialHint_);
    sqlite3_bind_int(update.get(), 5, tutorialUndo_);
    sqlite3_bind_int(update.get(), 6, static_cast<int>(themeCount_));
    // An update of a table without rows also ends in SQLITE_DONE, so it logs nothing and no row is
    // created.
    if (sqlite3_step(update.get()) != SQLITE_DONE)
        engine::log("ERROR: Failed to update the configuration with message '%s'.", databaseMessage(db_));
}

// The caller must pass a theme whose sheets exist; the range and file checks are made in
// initWithDatabase, not here.
void Config::setTheme(unsigned theme, bool force)
{
    int next = static_cast<int>(theme);
    if (next == theme_ && !force)
        return;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // These names are built from theme_, so it must still hold the old theme here; it is assigned
    // at the very end.
    for (int sheet = 0; sheet < kThemeSheetCount; ++sheet)
        frames.removeSpriteFramesFromFile(themeSheetName(theme_, sheet));
    // A theme left behind goes before the next one is decoded: its sheets, unless something on the
    // screen still shows them, and any other picture nothing holds any more.
    if (next != theme_)
        engine::Director::shared()->getTextureCache().removeUnusedTextures();
    // The names are collected first because the pictures of both sheets are preloaded in one call,
    // before the frames that use them are added.
    std::vector<std::string> sheets;
    for (int sheet = 0; sheet < kThemeSheetCount; ++sheet)
        sheets.push_back(themeSheetName(next, sheet));
    frames.preloadPicturesOfSheets(sheets);
    for (const std::string& sheet : sheets)
        frames.addSpriteFramesWithFile(sheet);
    theme_ = next;
}
