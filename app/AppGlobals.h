#pragma once

#include "app/AppDatabases.h"
#include "app/Config.h"
#include "app/LegacySaveFiles.h"
#include "app/LocalAchievements.h"
#include "app/LocalizedString.h"
#include "app/MoveRecords.h"
#include "app/Pack.h"
#include "app/PlayerProfile.h"
#include "app/PlayerProfiles.h"
#include "app/PuzzlePacks.h"
#include "app/SavedGameVersion.h"
#include "app/Statistics.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
class AlertViewDelegate;

// The application-wide state: the two databases, the selected language, the sprite-sheet folder
// and the values that pass from one scene to the next. Its calls are a facade over the parts that
// hold the state: the databases (AppDatabases), the packs (PuzzlePacks), their record files
// (MoveRecords), the saved version (SavedGameVersion), the older version's saves
// (LegacySaveFiles), the profile (PlayerProfiles), the configuration, statistics and achievements,
// and the themed sounds (ThemeSounds). One static instance serves the whole run; the first call of
// sharedAppGlobals runs init. Main thread only.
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

    // Opens "puzzles.db" read-only and "users.db" read-write (never created here), from the
    // directory the host names, or from the resources "database/..." when it names none. A
    // puzzles.db that does not open in the directory is opened read-only from the resources. Every
    // step is logged; a database that does not open is logged and its handle stays null.
    void initializeDatabase();
    sqlite3* getPuzzlesDb() const { return databases_.puzzles(); }
    sqlite3* getUsersDb() const { return databases_.users(); }

    uint32_t getSavedGameVersion() const { return savedVersion_.value(); }
    uint32_t getMenuPageToShow() const { return menuPageToShow_; }
    void setMenuPageToShow(uint32_t page) { menuPageToShow_ = page; }
    uint32_t getBrowseMode() const { return browseMode_; }
    void setBrowseMode(uint32_t mode) { browseMode_ = mode; }
    bool isFirstMenuShow() const { return firstMenuShow_; }
    void setFirstMenuShow(bool first) { firstMenuShow_ = first; }
    uint32_t getTotalPuzzles() const { return packs_.totalPuzzles(); }
    bool isTallScreen() const { return tallScreen_; }
    // tallScreen from the director's frame as it is now.
    void takeTallScreen();

    // ---- Configuration, profiles, statistics, packs, move records, the older version's saves ----

    // The version "version.dat" holds once the main menu has made its first entrance.
    static constexpr uint32_t kSavedGameVersion = SavedGameVersion::kCurrent;

    Config* getConfig() const { return config_.get(); }
    Statistics* getStatistics() const { return statistics_.get(); }
    // The achievements reached, kept beside the statistics; a host without an achievement service
    // reports to it.
    LocalAchievements* getAchievements() const { return achievements_.get(); }
    // The player's profile; null only before initializePlayerProfiles.
    PlayerProfile* currentProfile() const { return profiles_.current(); }

    // The profile row with the smallest pk becomes the current profile. A table without rows gets
    // the default profile inserted as pk 1; a table that cannot be read, or an insert that fails,
    // leaves the default profile in memory, so there is a current profile afterwards.
    void initializePlayerProfiles();

    // The four packs with their sub-packs from "database/subpacks.plist", and totalPuzzles. A list
    // entry that is missing or lacks a key is skipped (logged).
    void initializePuzzlePacks();
    unsigned numberOfPacks() const { return Pack::kNumberOfPacks; }
    // The packs themselves, for the code that reads nothing else of the application's state.
    const PuzzlePacks& packs() const { return packs_; }
    // Each is 0 (or null) for a pack that does not exist.
    unsigned numberOfPuzzlesInPack(unsigned pack) const;
    unsigned numberOfSubPacksInPack(unsigned pack) const;
    Pack* packFromId(unsigned pack) const;
    unsigned minimumMovesForPuzzle(unsigned puzzle, unsigned pack) const;
    // The best count of Relax (mode 0) or Challenge (any other mode); 0 when there is none.
    int movesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode) const;
    // Stores the count and rewrites the pack's record file of that mode; during a solve the record
    // is kept with the solve instead and reaches its file when the solve is committed.
    void setMovesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode, int moves);

    // One solve's writes reach the disk together or not at all: between beginSolve and
    // commitSolve the statistics and profile rows and the solve's records go into one transaction
    // of the users database, the records into its table "solve_records"; after the commit they are
    // written into their record files (writeJournaledRecords) and the table is emptied. Without a
    // users database, or when the transaction cannot start, each write goes out on its own (logged).
    void beginSolve();
    void commitSolve();
    bool isSolveOpen() const { return records_.isSolveOpen(); }
    // Every record the table "solve_records" still holds goes into its pack (when it is a first or
    // better record) and its record file, then the table is emptied. Run at launch, once the
    // records are loaded, for the solves a kill cut short after their commit.
    void writeJournaledRecords();
    // Stars 1 to 3 of the best Challenge count, or of `moves`, against the puzzle's minimum: 3 up to
    // the minimum, 2 up to the minimum plus the pack's slack, otherwise 1.
    int rankForPuzzle(unsigned puzzle, unsigned pack) const;
    int rankForPuzzle(unsigned puzzle, unsigned pack, unsigned moves) const;
    // 3 above 30 moves, 2 above 25, 1 above 20, otherwise 0.
    static unsigned difficultyLevelForBestMoves(unsigned moves);
    // Texts 69 to 72 with the pack's name from the puzzle database; empty for an unknown pack.
    localizedString packName(unsigned pack);
    // Texts 74 to 81 for the known English sub-pack names, text 0 for any other.
    localizedString getSubPackName(const std::string& name);

    // The record files "relax<NN>.mvs" and "challenge<NN>.mvs" of every pack, in the writable
    // directory. A missing file loads as zeros; a save replaces the file in one step. The load
    // ends with writeJournaledRecords.
    void saveStatisticsToFile();
    void loadStatisticsFromFile();
    // savedGameVersion from "version.dat", 0 when it holds no whole number.
    void loadSavedGameVersionFromFile();
    // Raises an older (or missing) saved version to kSavedGameVersion in "version.dat"; true when
    // it did.
    bool updateSavedGameVersion();
    // Zeroes and writes every move record, puts both modes of the profile back on the first
    // puzzle, tops its hint points up to 10 and resets the statistics.
    void resetStatistics();

    // The older version's "game.sav" and "game.cfg" in "files/" of the writable directory.
    bool oldSaveFileExists(const std::string& name) const;
    // Renames the file to its name with ".ubk130" appended; true when that worked.
    bool backupOldSaveFile(const std::string& name) const;
    // "game.sav" into profile pk 1, "game.cfg" into the config row; true when the row changed in a
    // users database on disk, or the file is empty and has nothing to give. A file over 64 KiB is
    // no save: it is not read (logged).
    bool importSaveFileToDatabase();
    bool importConfigFileToDatabase();
    // Each file that exists is imported and, once the import reached a users database on disk,
    // moved aside ("game.sav backup", "game.cfg backup"); otherwise it stays for the next launch
    // (logged).
    void importLegacySaveFiles();

    // ---- end of configuration, profiles, statistics, packs, records and saves ----

    // ---- Strings, sounds, alerts and the launch ----

    // The host's text for string `id` in the selected language, keyed by its English text
    // `defaultText`; the text is empty when the host has none to give.
    // Spelt as the host's call and the launch's log lines expect: keep it so (docs/ARCHITECTURE.md).
    localizedString getLocalizeString(unsigned id, const std::string& defaultText);

    // The file the configured theme plays for a sound: its suffix replaces the first ".mp3" of
    // `name`, or is appended when there is none ("sound/click.mp3" becomes "sound/click_PB.mp3"
    // in theme 0). Without a configuration the theme is 0.
    std::string getThemeSoundName(const std::string& name) const;
    // Full effects volume, then the theme's three sounds preloaded.
    // Spelt as the launch's log lines expect: keep it so (docs/ARCHITECTURE.md).
    void preLoadSounds();
    // The themed click, solved and touched sounds into the sound-effect player; sounds loaded
    // before stay loaded.
    void preLoadThemeSounds();
    // Plays the themed sound once, unless sound is switched off (or nothing is configured yet):
    // then nothing is played and the answer is false.
    bool playSound(const std::string& name);

    // Opens an alert through the host with the buttons firstButton, then otherButtons in order; the
    // press is reported to the delegate (which may be null) as clickedButtonAtIndex(tag, index),
    // index 0 for firstButton.
    void alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::vector<std::string>& otherButtons);
    template <std::convertible_to<std::string>... Others>
    void alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                   const std::string& firstButton, const Others&... otherButtons)
    {
        alertView(delegate, tag, title, message, firstButton, std::vector<std::string>{std::string(otherButtons)...});
    }

    // When the users database did not open, is not a readable database or holds no table, runs on
    // a copy of the shipped users database held in memory instead, and logs that progress will not
    // be kept.
    void ensureUsersDatabase();
    // False once the game plays on a users database in memory: nothing the player does is kept.
    bool keepsProgress() const { return databases_.keepsProgress(); }
    // Once a run, when progress is not kept: an alert telling the player so, the data directory
    // and why (the tag below, nobody hears the answer). Nothing while progress is kept.
    static constexpr int kProgressNotKeptAlertTag = 4200;
    void tellProgressNotKept();
    // Each creates its object and initialises it from the users database, logging its start and
    // end; a failed initialisation leaves the field empty after the failure line.
    void initializeConfiguration();
    void initializeStatistics();

    // ---- end of strings, sounds, alerts and the launch ----

protected:
    // Every number 0, both flags false, no databases, no folder. Tests make fresh instances
    // through a subclass; the game has only the shared one.
    AppGlobals() = default;
    // Releases the packs, profiles, statistics and configuration, then closes the databases (once
    // the statements still prepared on them are finalized).
    ~AppGlobals() override;

private:
    void closeDatabases();

    AppDatabases databases_;
    PuzzlePacks packs_;
    MoveRecords records_{databases_, packs_};
    SavedGameVersion savedVersion_;
    LegacySaveFiles legacySaves_{databases_};
    PlayerProfiles profiles_;
    uint32_t menuPageToShow_ = 0;
    uint32_t browseMode_ = 0;
    bool firstMenuShow_ = false;
    engine::RefPtr<Config> config_;
    engine::RefPtr<Statistics> statistics_;
    engine::RefPtr<LocalAchievements> achievements_;
    int currentLanguage_ = 0;
    std::string spriteSheetFolder_;
    bool tallScreen_ = false;
};
