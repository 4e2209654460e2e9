/*
 * Opens the puzzle and user databases through SQLite and falls back when one cannot be used: the
 * puzzles to the shipped file, the users database to a copy in memory. open() comes first and
 * leaves a null handle for whatever failed; ensureUsersDatabase() then examines the users handle
 * and either mends or replaces it. A replacement clears keepsProgress_ and stores the reason,
 * which tellProgressNotKept() later puts into its alert.
 */
#include "app/AppDatabases.h"

#include "app/DatabaseFiles.h"
#include "app/LocalizedString.h"
#include "app/UsersDatabase.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/HostBridge.h"

#include <sqlite3.h>

#include <optional>

void AppDatabases::open()
{
    engine::log("Starting initializeDatabase()...");
    // Opening again would otherwise overwrite both handles and leak their connections.
    close();
    std::string directory = HostBridge::shared().getDatabasePath();
    engine::FileUtils& files = engine::FileUtils::shared();
    // The directory is joined without a separator, so it has to end in one: "/data/" gives
    // "/data/puzzles.db".
    std::string puzzlesPath = directory.empty() ? files.fullPathForFilename("database/puzzles.db") : directory + "puzzles.db";
    std::string usersPath = directory.empty() ? files.fullPathForFilename("database/users.db") : directory + "users.db";

    engine::log("Puzzles database: %s", puzzlesPath.c_str());
    logDatabaseFileSize("Puzzles", puzzlesPath);
    puzzles_ = openDatabase(puzzlesPath, SQLITE_OPEN_READONLY, "puzzles");
    // With an empty directory the first attempt already used the shipped path, so a second try
    // would only repeat it.
    if (!puzzles_ && !directory.empty()) {
        // The puzzles are shipped data: the copy among the resources serves as well.
        std::string shipped = files.fullPathForFilename("database/puzzles.db");
        engine::log("Puzzles database: playing from the shipped %s", shipped.c_str());
        puzzles_ = openDatabase(shipped, SQLITE_OPEN_READONLY, "shipped puzzles");
    }

    engine::log("Users database: %s", usersPath.c_str());
    logDatabaseFileSize("Users", usersPath);
    // Never created here: a file SQLite would make on a full disk stays empty, and the users
    // database is installed whole by the host or not at all.
    users_ = openDatabase(usersPath, SQLITE_OPEN_READWRITE, "users");
    engine::log("Done initializeDatabase()");
}

void AppDatabases::ensureUsersDatabase()
{
    std::optional<UsersDatabaseProblem> problem = usersDatabaseProblem(users_);
    if (!problem) {
        mendUsersDatabase(users_);
        return;
    }
    engine::log(
        "WARNING: The users database cannot be used (%s); playing on a copy in memory: progress will not be kept.",
        problem->reason.c_str());
    // SQLite accepts a null handle here, so a database that never opened needs no check of its
    // own.
    sqlite3_close_v2(users_);
    users_ = openCopyInMemory(engine::FileUtils::shared().fullPathForFilename("database/users.db"));
    mendUsersDatabase(users_);
    keepsProgress_ = false;
    progressProblem_ = problem->reason;
}

void AppDatabases::close()
{
    // Closing null does nothing, and both handles are null afterwards, so the destructor may
    // follow an explicit close().
    sqlite3_close_v2(puzzles_);
    sqlite3_close_v2(users_);
    puzzles_ = nullptr;
    users_ = nullptr;
}

void AppDatabases::tellProgressNotKept(int tag)
{
    if (keepsProgress_ || progressNotKeptTold_)
        return;
    // Set before the alert opens, so a repeated call returns early.
    progressNotKeptTold_ = true;
    std::string directory = HostBridge::shared().getDatabasePath();
    std::string message = localize(303, "The game cannot keep its files in its data folder, so nothing played now "
                                        "will be saved.")
                              .text;
    if (!directory.empty())
        message += "\n\n" + directory;
    if (!progressProblem_.empty())
        message += "\n(" + progressProblem_ + ")";
    engine::log("Telling the player that progress will not be kept (%s).", progressProblem_.c_str());
    HostBridge::shared().alertView(nullptr, tag, localize(302, "Progress will not be kept").text, message,
                                   localize(6, "OK").text, {});
}
