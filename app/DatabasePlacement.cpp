/*
 * Decides at launch what to do with each database by looking at the copy already in place. The
 * puzzles are compared byte for byte with the shipped file, while the users database is opened and
 * tested. A users database that fails the test must first be renamed out of the way, and only when
 * that has worked is a fresh copy installed. Both paths write through install, and a failed step
 * is logged and ends the work on that database without stopping the other.
 */
#include "app/DatabasePlacement.h"

#include "app/DatabaseFiles.h"
#include "app/RecordFile.h"
#include "app/SqlStatement.h"
#include "app/UsersDatabase.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The files SQLite keeps beside a database while it writes.
constexpr std::string_view kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
// How many databases moved aside are kept.
constexpr size_t kKeptAsideFiles = 3;

std::optional<std::vector<uint8_t>> readWhole(const std::string& path)
{
    // The size is asked first so that the head read below covers the whole file. A missing file
    // fails at this point and gives nullopt, which placePuzzles takes as not installed.
    std::error_code error;
    uintmax_t size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    return readFileHead(path, static_cast<size_t>(size));
}

// The shipped resource's path, or empty (logged) when the build has none.
std::string shippedPath(const std::string& name)
{
    engine::FileUtils& files = engine::FileUtils::shared();
    // The missing-file notice is off just while the name is resolved, and the earlier setting is
    // put back before the check, so a missing resource ends in the log line and an empty path.
    bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    std::string path = files.fullPathForFilename("database/" + name);
    files.setPopupNotify(notify);
    if (!files.isFileExist(path)) {
        engine::log("Databases: no shipped %s among the resources", name.c_str());
        return {};
    }
    return path;
}

bool install(const std::vector<uint8_t>& bytes, const std::string& target, const char* what)
{
    if (!replaceFileAtomically(target, bytes)) {
        engine::log("Databases: cannot install %s as %s", what, target.c_str());
        return false;
    }
    engine::log("Databases: installed %s as %s", what, target.c_str());
    return true;
}

void placePuzzles(const std::string& target)
{
    std::string shipped = shippedPath("puzzles.db");
    if (shipped.empty())
        return;
    // The shipped bytes are read before the target is touched, so a failure here leaves the
    // installed puzzles as they were.
    std::optional<std::vector<uint8_t>> bytes = readWhole(shipped);
    if (!bytes) {
        engine::log("Databases: cannot read the shipped %s", shipped.c_str());
        return;
    }
    std::optional<std::vector<uint8_t>> installed = readWhole(target);
    // Equal bytes end the work without a write, the usual case when the same build starts again.
    if (installed && *installed == *bytes)
        return;
    install(*bytes, target, installed ? "the shipped puzzles.db over a different copy" : "the shipped puzzles.db");
}

// Why the database at `path` cannot keep the player's progress, or nullopt when it can.
std::optional<UsersDatabaseProblem> unusableReason(const std::string& path)
{
    sqlite3* raw = nullptr;
    // Without the create flag, a file that is not there makes the opening fail instead of leaving
    // a new empty database behind.
    int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // Owned even when opening failed, since the handle carries the error message. It closes on
    // return, so this connection is gone before placeUsers renames the file.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (opened != SQLITE_OK)
        return UsersDatabaseProblem{databaseMessage(db.get())};
    // Set before the check, so a lock held briefly by another connection is waited out for up to
    // five seconds before it counts as a problem.
    waitOnLocks(db.get());
    return usersDatabaseProblem(db.get());
}

std::string datedAsideName(const std::string& path, std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".broken-" + stamp;
    std::string name = base;
    std::error_code error;
    // The first name in a given second has no number; the next gets "-2", then "-3". If existence
    // cannot be determined, exists returns false and the loop ends with the current name.
    for (int n = 2; fs::exists(name, error); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Renames the database and the journal files beside it; a journal left behind would be played
// into the fresh copy.
bool moveAside(const std::string& path, const std::string& aside)
{
    std::error_code error;
    // The database goes first: if this rename fails nothing has moved, and the file stays together
    // with its journals.
    fs::rename(path, aside, error);
    if (error) {
        engine::log("Databases: cannot move %s aside: %s", path.c_str(), error.message().c_str());
        return false;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        // Each companion takes the new database name plus its own suffix, so "users.db-wal" stays
        // paired with the moved file and SQLite finds it when that file is opened.
        std::string companion = path + std::string(suffix);
        if (fs::exists(companion, error))
            fs::rename(companion, aside + std::string(suffix), error);
        // exists clears the error when it gets an answer, so an absent companion logs nothing. A
        // companion that cannot be moved is logged, but the move still counts as done.
        if (error)
            engine::log("Databases: cannot move %s aside: %s", companion.c_str(), error.message().c_str());
    }
    return true;
}

// The files a database moved aside left, newest first.
std::vector<fs::path> asideFiles(const std::string& path)
{
    std::vector<fs::path> files;
    fs::path database(path);
    std::string prefix = database.filename().string() + ".broken-";
    std::error_code error;
    // A directory that cannot be read gives an empty range, so the list stays empty and nothing is
    // pruned.
    for (const fs::directory_entry& entry : fs::directory_iterator(database.parent_path(), error)) {
        std::string name = entry.path().filename().string();
        // Journal files are left out so that they do not use up places among the kept databases;
        // pruneAsideFiles removes them along with their database.
        bool companion = std::any_of(std::begin(kCompanionSuffixes), std::end(kCompanionSuffixes),
                                     [&](std::string_view suffix) { return name.ends_with(suffix); });
        if (name.starts_with(prefix) && !companion)
            files.push_back(entry.path());
    }
    // "<prefix>YYYYMMDD-HHMMSS", then "-2", "-3"... for more in the same second.
    auto age = [&](const fs::path& file) {
        std::string stamp = file.filename().string().substr(prefix.size());
        // The inner search finds the dash between date and time, the outer one the dash before the
        // number. For "YYYYMMDD-HHMMSS-2" these are at 8 and 15, and the number is 2; without a
        // second dash it is 1.
        size_t dash = stamp.find('-', stamp.find('-') + 1);
        int number = dash == std::string::npos ? 1 : std::atoi(stamp.c_str() + dash + 1);
        // The number is compared as an integer, so "-10" counts as newer than "-2"; compared as
        // text the order would be reversed. The stamp has a fixed width, so its text order is its
        // time order.
        return std::make_pair(stamp.substr(0, dash), number);
    };
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) { return age(a) > age(b); });
    return files;
}

// Only the newest kKeptAsideFiles databases moved aside stay, each with its journal files.
void pruneAsideFiles(const std::string& path)
{
    std::vector<fs::path> files = asideFiles(path);
    // With five files, newest first, indexes 3 and 4 are removed. Removing a journal file that
    // does not exist is no error.
    for (size_t index = kKeptAsideFiles; index < files.size(); ++index) {
        std::error_code error;
        fs::remove(files[index], error);
        for (std::string_view suffix : kCompanionSuffixes)
            fs::remove(files[index].string() + std::string(suffix), error);
        engine::log("Databases: removed the old %s; the newest %zu stay", files[index].c_str(), kKeptAsideFiles);
    }
}

void placeUsers(const std::string& target, std::time_t now)
{
    std::error_code error;
    if (fs::exists(target, error)) {
        std::optional<UsersDatabaseProblem> problem = unusableReason(target);
        if (!problem)
            return;
        // A lock says nothing about the contents, so the file is neither moved nor replaced while
        // another program holds it.
        if (problem->locked) {
            engine::log("Databases: %s is locked by another program (%s); it stays as it is", target.c_str(),
                        problem->reason.c_str());
            return;
        }
        std::string aside = datedAsideName(target, now);
        engine::log("Databases: %s is not a usable database (%s); moving it aside to %s", target.c_str(),
                    problem->reason.c_str(), aside.c_str());
        // Going on after a failed move would install the fresh copy over the player's file.
        if (!moveAside(target, aside))
            return;
        // Done after the move, so the database just set aside counts as the newest of those kept.
        pruneAsideFiles(target);
    }
    // Reached when there was no users.db or when it has just been moved aside. If the shipped copy
    // cannot be found or read, the directory is left without one.
    std::string shipped = shippedPath("users.db");
    if (shipped.empty())
        return;
    if (std::optional<std::vector<uint8_t>> bytes = readWhole(shipped))
        install(*bytes, target, "a fresh users.db");
    else
        engine::log("Databases: cannot read the shipped %s", shipped.c_str());
}

}  // namespace

std::string placeDatabases(const std::string& dataDirectory, std::time_t now)
{
    // A missing slash is added so the file names can simply be appended. An empty directory stays
    // empty, and the names are then relative to the working directory.
    std::string directory = dataDirectory;
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    placePuzzles(directory + "puzzles.db");
    placeUsers(directory + "users.db", now);
    return directory;
}
