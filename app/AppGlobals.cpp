/*
 * Ties the parts of the application state together: most calls pass straight to the member that
 * holds the state, and the code here adds the order between them. The databases have to be open
 * before the configuration, profile, statistics and packs are set up, since each of those is given
 * a database handle. The achievements are built on the statistics object and let go before the
 * databases close. The sound calls hand over the current configuration each time, null included.
 */
#include "app/AppGlobals.h"

#include "app/LaunchSequence.h"
#include "app/ThemeSounds.h"
#include "engine/audio/SoundEffects.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "host/HostBridge.h"

AppGlobals* AppGlobals::sharedAppGlobals()
{
    static AppGlobals instance;
    static bool firstUse = true;
    if (firstUse) {
        // Cleared before init() runs, so a call back into sharedAppGlobals() from there gets the
        // instance instead of starting init() again.
        firstUse = false;
        instance.init();
    }
    return &instance;
}

// The objects set up from the databases go first and the connections last. The achievements are
// absent from the list because closeDatabases() releases them itself.
AppGlobals::~AppGlobals()
{
    packs_.clear();
    profiles_.clear();
    statistics_.reset();
    config_.reset();
    closeDatabases();
}

bool AppGlobals::init()
{
    menuPageToShow_ = 0;
    firstMenuShow_ = true;
    takeTallScreen();
    setCurrentLanguage(HostBridge::shared().getDeviceLanguage());
    return true;
}

void AppGlobals::takeTallScreen()
{
    engine::Size frame = engine::Director::shared()->getFrameSize();
    // A frame of 720 by 1280 gives about 1.78 and counts as tall; 768 by 1024 gives about 1.33 and
    // does not.
    tallScreen_ = frame.height / frame.width >= kTallScreenRatio;
}

void AppGlobals::setCurrentLanguage(int language)
{
    // The code is narrowed before it is stored, so the getter and the host agree: an unsupported
    // language is English for both.
    currentLanguage_ = language == kLanguageJapanese ? kLanguageJapanese : kLanguageEnglish;
    HostBridge::shared().setCurrentLanguage(currentLanguage_ == kLanguageJapanese ? "ja" : "en");
}

// ---- The databases ----

void AppGlobals::initializeDatabase()
{
    // AppDatabases::open() closes the old handles too, but the achievements created on the old
    // users handle have to be released before that, which only closeDatabases() does.
    closeDatabases();
    databases_.open();
}

void AppGlobals::ensureUsersDatabase()
{
    databases_.ensureUsersDatabase();
}

void AppGlobals::tellProgressNotKept()
{
    databases_.tellProgressNotKept(kProgressNotKeptAlertTag);
}

void AppGlobals::closeDatabases()
{
    // The achievements are written to the users database: they go with it.
    if (achievements_ && AchievementKeeper::shared() == achievements_.get())
        AchievementKeeper::setShared(nullptr);
    // The shared keeper is set from a plain pointer to this object, so it is cleared before the
    // reference is dropped. A keeper that is some other object stays installed.
    achievements_.reset();
    databases_.close();
}

// ---- Configuration, profile and statistics ----

void AppGlobals::initializeConfiguration()
{
    // Takes the users handle as it is now, so the choice between the file and the copy in memory
    // has to be settled by ensureUsersDatabase() beforehand.
    config_ = createConfiguration(databases_.users());
}

void AppGlobals::initializePlayerProfiles()
{
    engine::log("Starting AppGlobals::initializePlayerProfiles()...");
    profiles_.load(databases_.users());
    engine::log("Done AppGlobals::initializePlayerProfiles()");
}

void AppGlobals::initializeStatistics()
{
    statistics_ = createStatistics(databases_.users());
    // Needs the statistics pointer from the line above, so the two creations cannot change places.
    achievements_ = LocalAchievements::create(databases_.users(), statistics_.get());
    // Runs even when the creation gave null; the shared keeper is then cleared instead of still
    // pointing at earlier achievements.
    AchievementKeeper::setShared(achievements_.get());
}

void AppGlobals::resetStatistics()
{
    records_.resetAll();
    profiles_.restartFromTheFirstPuzzles();
    // Null when the statistics could not be initialised; the records and the profile have been
    // reset by then all the same.
    if (statistics_)
        statistics_->resetStats();
}

// ---- Packs and their records ----

void AppGlobals::initializePuzzlePacks()
{
    engine::log("Starting AppGlobals::initializePuzzlePacks()...");
    packs_.load(databases_.puzzles());
    engine::log("Done AppGlobals::initializePuzzlePacks()");
}

unsigned AppGlobals::numberOfPuzzlesInPack(unsigned pack) const
{
    return packs_.numberOfPuzzlesInPack(pack);
}

unsigned AppGlobals::numberOfSubPacksInPack(unsigned pack) const
{
    return packs_.numberOfSubPacksInPack(pack);
}

Pack* AppGlobals::packFromId(unsigned pack) const
{
    return packs_.packFromId(pack);
}

unsigned AppGlobals::minimumMovesForPuzzle(unsigned puzzle, unsigned pack) const
{
    return packs_.minimumMovesForPuzzle(puzzle, pack);
}

int AppGlobals::movesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode) const
{
    return packs_.movesForPuzzle(puzzle, pack, mode);
}

int AppGlobals::rankForPuzzle(unsigned puzzle, unsigned pack) const
{
    return packs_.rankForPuzzle(puzzle, pack);
}

int AppGlobals::rankForPuzzle(unsigned puzzle, unsigned pack, unsigned moves) const
{
    return packs_.rankForPuzzle(puzzle, pack, moves);
}

unsigned AppGlobals::difficultyLevelForBestMoves(unsigned moves)
{
    return PuzzlePacks::difficultyLevelForBestMoves(moves);
}

localizedString AppGlobals::packName(unsigned pack)
{
    return packs_.packName(pack);
}

localizedString AppGlobals::getSubPackName(const std::string& name)
{
    return PuzzlePacks::subPackName(name);
}

void AppGlobals::setMovesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode, int moves)
{
    // Counts are read through packs_ but written through records_, because a new count also has to
    // reach a record file or the solve in progress.
    records_.setMovesForPuzzle(puzzle, pack, mode, moves);
}

void AppGlobals::beginSolve()
{
    records_.beginSolve();
}

void AppGlobals::commitSolve()
{
    records_.commitSolve();
}

void AppGlobals::writeJournaledRecords()
{
    records_.writeJournaledRecords();
}

void AppGlobals::saveStatisticsToFile()
{
    records_.saveAll();
}

void AppGlobals::loadStatisticsFromFile()
{
    records_.loadAll();
}

void AppGlobals::loadSavedGameVersionFromFile()
{
    savedVersion_.load();
}

bool AppGlobals::updateSavedGameVersion()
{
    return savedVersion_.update();
}

// ---- The older version's saves ----

bool AppGlobals::oldSaveFileExists(const std::string& name) const
{
    return legacySaves_.exists(name);
}

bool AppGlobals::backupOldSaveFile(const std::string& name) const
{
    return legacySaves_.backUp(name);
}

bool AppGlobals::importSaveFileToDatabase()
{
    return legacySaves_.importSaveFile();
}

bool AppGlobals::importConfigFileToDatabase()
{
    return legacySaves_.importConfigFile();
}

void AppGlobals::importLegacySaveFiles()
{
    legacySaves_.importAll();
}

// ---- Strings, sounds and alerts ----

localizedString AppGlobals::getLocalizeString(unsigned id, const std::string& defaultText)
{
    return localize(id, defaultText);
}

std::string AppGlobals::getThemeSoundName(const std::string& name) const
{
    // The configuration is looked up at each call, so a changed theme applies from the next sound
    // without anything to refresh here.
    return ThemeSounds::nameFor(name, config_.get());
}

void AppGlobals::preLoadSounds()
{
    engine::log("Starting AppGlobals::preLoadSounds()...");
    // Set here and not in preLoadThemeSounds(), so loading another theme's sounds does not go
    // through this volume change.
    engine::SoundEffects::shared().setEffectsVolume(1.0f);
    ThemeSounds::preload(config_.get());
    engine::log("Done AppGlobals::preLoadSounds()...");
}

void AppGlobals::preLoadThemeSounds()
{
    ThemeSounds::preload(config_.get());
}

bool AppGlobals::playSound(const std::string& name)
{
    return ThemeSounds::play(name, config_.get());
}

void AppGlobals::alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                           const std::string& firstButton, const std::vector<std::string>& otherButtons)
{
    // The template overload in the class packs its separate button texts into a vector and ends up
    // here, so both forms reach the host in the same way.
    HostBridge::shared().alertView(delegate, tag, title, message, firstButton, otherButtons);
}
