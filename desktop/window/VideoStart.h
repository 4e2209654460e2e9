#pragma once

namespace desktop {

// Starts SDL's video for a window on screen. A driver named in SDL_VIDEODRIVER is used as it is;
// otherwise only a driver that shows windows on a display will do: when SDL can open none and
// falls back to its offscreen or dummy driver, video is stopped again and this returns false (as
// it does when video cannot start at all), with a log line naming what SDL found. Before video
// starts, the screensaver is allowed while the game runs and the window class is set to the one
// the desktop entry names (a value in the environment wins).
bool startWindowVideo();

}  // namespace desktop
