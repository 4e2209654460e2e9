#pragma once

namespace desktop {

// The window's class, as the desktop entry's StartupWMClass names it, so that the desktop ties
// the window to the entry and its icon.
inline constexpr const char* kWindowClass = "org.tarnix.Tarnix";
// The window's icon among the resources.
inline constexpr const char* kWindowIconResource = "icon/org.tarnix.Tarnix.png";

}  // namespace desktop
