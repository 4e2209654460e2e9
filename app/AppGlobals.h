#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

struct sqlite3;

// The application-wide state: the two databases, the selected language, the sprite-sheet folder
// and the values that pass from one scene to the next. One static instance serves the whole run;
// the first call of sharedAppGlobals runs init. Main thread only.
class AppGlobals : public engine::Ref {
public:
    // The frame height per width from which a screen counts as tall: the nearest single-precision
    // value to 1184 / 720.
    static constexpr float kTallScreenRatio = 1.6444445f;

    static AppGlobals* sharedAppGlobals();

    // Opens on the main menu, before its first entrance; takes tallScreen from the director's
    // frame and selects the device language the host reports. Always true.
    bool init();

    // 8 (Japanese) is kept and the host told "ja"; any other code keeps 0 and tells it "en".
    void setCurrentLanguage(int language);
    int getCurrentLanguage() const { return currentLanguage_; }

    void setSpriteSheetFolder(const std::string& folder) { spriteSheetFolder_ = folder; }
    std::string getpriteSheetFolder() const { return spriteSheetFolder_; }

    // Opens "puzzles.db" read-only and "users.db" read-write (created when missing), from the
    // directory the host names, or from the resources "database/..." when it names none. Every
    // step is logged; a database that does not open is logged and its handle stays null.
    void initializeDatabase();
    sqlite3* getPuzzlesDb() const { return puzzlesDb_; }
    sqlite3* getUsersDb() const { return usersDb_; }

    uint32_t getSavedGameVersion() const { return savedGameVersion_; }
    uint32_t getMenuPageToShow() const { return menuPageToShow_; }
    void setMenuPageToShow(uint32_t page) { menuPageToShow_ = page; }
    uint32_t getBrowseMode() const { return browseMode_; }
    void setBrowseMode(uint32_t mode) { browseMode_ = mode; }
    bool isFirstMenuShow() const { return firstMenuShow_; }
    void setFirstMenuShow(bool first) { firstMenuShow_ = first; }
    uint32_t getTotalPuzzles() const { return totalPuzzles_; }
    bool isTallScreen() const { return tallScreen_; }

protected:
    // Every number 0, both flags false, no databases, no folder. Tests make fresh instances
    // through a subclass; the game has only the shared one.
    AppGlobals() = default;
    // Closes the databases (once the statements still prepared on them are finalized).
    ~AppGlobals() override;

private:
    void closeDatabases();

    uint32_t savedGameVersion_ = 0;
    uint32_t menuPageToShow_ = 0;
    uint32_t browseMode_ = 0;
    bool firstMenuShow_ = false;
    // The configuration, theme manager, statistics, profiles and packs follow here, in that order.
    sqlite3* puzzlesDb_ = nullptr;
    sqlite3* usersDb_ = nullptr;
    int currentLanguage_ = 0;
    uint32_t totalPuzzles_ = 0;
    std::string spriteSheetFolder_;
    bool tallScreen_ = false;
};
