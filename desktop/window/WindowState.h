#pragma once

#include "engine/platform/PropertyList.h"

#include <optional>
#include <string>

namespace desktop {

// Where the window was when the game last closed: its size in the desktop's units, its position
// when the desktop reported one, and whether it was full screen (the size and position are then
// the ones it goes back to when full screen ends).
struct WindowState {
    int width = 0;
    int height = 0;
    bool hasPosition = false;
    int x = 0;
    int y = 0;
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;
};

// The file's format version; a file of any other version is not read.
inline constexpr int kWindowStateVersion = 1;
// The state file's name in the configuration directory.
inline constexpr const char* kWindowStateFileName = "window.plist";

// The state held by a property list: a dictionary with "version" (kWindowStateVersion), "width"
// and "height" (64 to 16384), optionally "x" and "y" together, and optionally "fullscreen"
// ("true" or "false"). Anything else is refused with the reason in `problem`.
std::optional<WindowState> windowStateFromPlist(const engine::PlistValue& plist, std::string& problem);
engine::PlistValue windowStateToPlist(const WindowState& state);

// Reads the state file; nullopt, with a log line saying why, when it is missing or not valid.
std::optional<WindowState> loadWindowState(const std::string& path);
// Writes the state file, creating its folder; false (logged) when it cannot.
bool saveWindowState(const WindowState& state, const std::string& path);

}  // namespace desktop
