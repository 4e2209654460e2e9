#pragma once

#include <string>

namespace desktop {

// The folder of the running program.
std::string executableDirectory();
// The resources: the build tree keeps them in bin/../assets, an installed tree in
// bin/../share/tarnix/assets. Empty when neither exists.
std::string findAssetsDirectory();
// $XDG_DATA_HOME/tarnix, else ~/.local/share/tarnix.
std::string defaultDataDirectory();
// $XDG_CONFIG_HOME/tarnix, else ~/.config/tarnix: what the desktop keeps about its window.
std::string defaultConfigDirectory();
// $XDG_CACHE_HOME/tarnix, else ~/.cache/tarnix: what can be made again, kept to be quicker.
std::string defaultCacheDirectory();
// $HOME when it is an absolute path, else the user's home from the password database, else /tmp:
// never a path relative to the working directory.
std::string homeDirectory();
// Creates the directory and its parents; false when it cannot.
bool makeDirectories(const std::string& path);

}  // namespace desktop
