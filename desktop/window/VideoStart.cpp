/*
 * Sets the hint and the class variables before the video subsystem starts and reads them, then
 * looks at the driver SDL picked to decide whether the start counts.
 */
#include "desktop/window/VideoStart.h"

#include "desktop/window/WindowClass.h"
#include "engine/base/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace desktop {

bool startWindowVideo()
{
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL reads the class from the environment alone.
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // An offscreen or dummy driver is accepted when it was asked for by name; an empty hint counts
    // as not asking.
    bool byName = asked && *asked;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log("Window: video cannot start: %s", SDL_GetError());
        return false;
    }
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!byName && (driver == "offscreen" || driver == "dummy")) {
        engine::log("Window: no driver could open a display; SDL fell back to '%.*s'", static_cast<int>(driver.size()),
                    driver.data());
        // Undoes the successful start above, so a caller that gets false has no video to stop.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    engine::log("Window: video driver %.*s", static_cast<int>(driver.size()), driver.data());
    return true;
}

}  // namespace desktop
