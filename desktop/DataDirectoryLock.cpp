/*
 * Keeps a second copy of the game off a data directory by means of an flock on a file inside it.
 * claimDataDirectory works on the canonical path, remembers the open descriptor in a map for the
 * whole process, and writes the process id once it has the lock. Only a lock held elsewhere stops
 * the game; showAlreadyRunning then tells the player.
 */
#include "desktop/DataDirectoryLock.h"

#include "engine/base/Log.h"
#include "host/HostBridge.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

namespace desktop {

namespace {

// The lock files this process holds, by directory; their descriptors stay open to the end.
std::map<std::string, int>& heldLocks()
{
    static std::map<std::string, int> locks;
    return locks;
}

// Makes different spellings of one directory, such as "data" and "data/../data", give the same
// key. When the path cannot be resolved, the spelling given is used as it is.
std::string canonicalDirectory(const std::string& directory)
{
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(directory, error);
    return error ? directory : canonical.string();
}

void writeOwner(int fd)
{
    std::string text = std::string(kDataDirectoryLockHeader) + "\npid " + std::to_string(::getpid()) + "\n";
    // Emptied first, because a shorter text written over a longer one would leave the old end
    // behind, as with process id 99 after 12345. A failure is only logged: the lock holds without
    // the text.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        engine::log("Data directory lock: cannot write the owner: %s", std::strerror(errno));
}

}  // namespace

bool claimDataDirectory(const std::string& directory, std::string& message)
{
    std::string key = canonicalDirectory(directory);
    // Needed because flock belongs to the opened file, not the process: opening the file again and
    // locking it would collide with this process's own lock and look like a second copy.
    if (heldLocks().contains(key))
        return true;
    std::string path = (std::filesystem::path(key) / kDataDirectoryLockName).string();
    // The file is opened without O_TRUNC, since at this point another process may own it and its
    // text must stay. O_CLOEXEC keeps the descriptor out of programs started later, which would
    // otherwise hold the lock on.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("Data directory lock: cannot open %s: %s; going on without it", path.c_str(),
                    std::strerror(errno));
        return true;
    }
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved at once, because close() may change errno.
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            message = "tarnix is already running on the data directory " + key;
            return false;
        }
        engine::log("Data directory lock: cannot lock %s: %s; going on without it", path.c_str(),
                    std::strerror(error));
        return true;
    }
    writeOwner(fd);
    heldLocks().emplace(key, fd);
    engine::log("Data directory lock: %s", path.c_str());
    return true;
}

void showAlreadyRunning(HostBridge& host, const std::string& directory)
{
    // The language has to be set before the texts are fetched, since getLocalizeString chooses by
    // it.
    host.setCurrentLanguage(host.getDeviceLanguage() == kLanguageJapanese ? "ja" : "en");
    std::string title = host.getLocalizeString(300, "Tarnix is already running");
    std::string text =
        host.getLocalizeString(301, "Another copy of the game is playing on this data directory. Close it first.");
    text += "\n\n" + directory;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        engine::log("Data directory lock: no message box: %s", SDL_GetError());
}

}  // namespace desktop
