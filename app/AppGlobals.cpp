#include "app/AppGlobals.h"

#include "app/DatabaseFiles.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "host/HostBridge.h"

#include <sqlite3.h>

AppGlobals* AppGlobals::sharedAppGlobals()
{
    static AppGlobals instance;
    static bool firstUse = true;
    if (firstUse) {
        firstUse = false;
        instance.init();
    }
    return &instance;
}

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
    tallScreen_ = frame.height / frame.width >= kTallScreenRatio;
}

void AppGlobals::setCurrentLanguage(int language)
{
    currentLanguage_ = language == kLanguageJapanese ? kLanguageJapanese : kLanguageEnglish;
    HostBridge::shared().setCurrentLanguage(currentLanguage_ == kLanguageJapanese ? "ja" : "en");
}

void AppGlobals::initializeDatabase()
{
    engine::log("Starting initializeDatabase()...");
    closeDatabases();
    std::string directory = HostBridge::shared().getDatabasePath();
    engine::FileUtils& files = engine::FileUtils::shared();
    std::string puzzlesPath = directory.empty() ? files.fullPathForFilename("database/puzzles.db") : directory + "puzzles.db";
    std::string usersPath = directory.empty() ? files.fullPathForFilename("database/users.db") : directory + "users.db";

    engine::log("Puzzles database: %s", puzzlesPath.c_str());
    logDatabaseFileSize("Puzzles", puzzlesPath);
    puzzlesDb_ = openDatabase(puzzlesPath, SQLITE_OPEN_READONLY, "puzzles");
    if (!puzzlesDb_ && !directory.empty()) {
        // The puzzles are shipped data: the copy among the resources serves as well.
        std::string shipped = files.fullPathForFilename("database/puzzles.db");
        engine::log("Puzzles database: playing from the shipped %s", shipped.c_str());
        puzzlesDb_ = openDatabase(shipped, SQLITE_OPEN_READONLY, "shipped puzzles");
    }

    engine::log("Users database: %s", usersPath.c_str());
    logDatabaseFileSize("Users", usersPath);
    // Never created here: a file SQLite would make on a full disk stays empty, and the users
    // database is installed whole by the host or not at all.
    usersDb_ = openDatabase(usersPath, SQLITE_OPEN_READWRITE, "users");
    engine::log("Done initializeDatabase()");
}

void AppGlobals::tellProgressNotKept()
{
    if (keepsProgress_ || progressNotKeptTold_)
        return;
    progressNotKeptTold_ = true;
    std::string directory = HostBridge::shared().getDatabasePath();
    std::string message = getLocalizeString(303, "The game cannot keep its files in its data folder, so nothing "
                                                 "played now will be saved.")
                              .text;
    if (!directory.empty())
        message += "\n\n" + directory;
    if (!progressProblem_.empty())
        message += "\n(" + progressProblem_ + ")";
    engine::log("Telling the player that progress will not be kept (%s).", progressProblem_.c_str());
    alertView(nullptr, kProgressNotKeptAlertTag, getLocalizeString(302, "Progress will not be kept").text, message,
              getLocalizeString(6, "OK").text);
}

void AppGlobals::closeDatabases()
{
    // The achievements are written to the users database: they go with it.
    if (achievements_ && AchievementKeeper::shared() == achievements_.get())
        AchievementKeeper::setShared(nullptr);
    achievements_.reset();
    sqlite3_close_v2(puzzlesDb_);
    sqlite3_close_v2(usersDb_);
    puzzlesDb_ = nullptr;
    usersDb_ = nullptr;
}
