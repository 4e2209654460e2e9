#pragma once

#include <string>

class HostBridge;

namespace desktop {

// The file in the data directory whose lock marks the running game that owns the directory.
inline constexpr const char* kDataDirectoryLockName = "tarnix.lock";
// The first line of the lock file; the number after "format" is its format version.
inline constexpr const char* kDataDirectoryLockHeader = "tarnix data directory lock, format 1";

// Makes this process the one running game on `directory` (which must exist): an exclusive lock
// (flock) on its lock file, held until the process ends, so that the system drops it even when
// the process is killed. The file then names the owner's process id. True also when this process
// holds the lock already. When another process holds it, nothing is written and `message` tells
// that the game is already running on the directory; any other failure to lock is logged and
// lets the game go on, since the lock only guards against a second copy.
bool claimDataDirectory(const std::string& directory, std::string& message);

// Tells the player in a message box, in the device's language, that another copy of the game is
// running on `directory`; logged when no message box can be shown.
void showAlreadyRunning(HostBridge& host, const std::string& directory);

}  // namespace desktop
