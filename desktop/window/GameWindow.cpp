/*
 * Opens the SDL window from a plan made of the saved state and the present displays, then keeps
 * track of its place outside full screen so that it can be saved. The plan gives windowed_ its
 * first value, move and size events refresh it, and so does the moment before full screen is
 * entered. Saving combines that place with the window's current full-screen flag. window_ is a
 * plain pointer that this class does not destroy, so methods that read it need the backend to be
 * alive still.
 */
#include "desktop/window/GameWindow.h"

#include "desktop/window/WindowClass.h"
#include "desktop/window/WindowPlacement.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace desktop {

namespace {

constexpr Uint32 kFullscreenFlag = SDL_WINDOW_FULLSCREEN_DESKTOP;

// A display whose bounds cannot be read is left out, and one without a known usable area counts as
// usable throughout. The list can therefore be shorter than SDL's count, or empty, and its
// positions need not match SDL's display indexes.
std::vector<DisplayArea> presentDisplays()
{
    std::vector<DisplayArea> displays;
    int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        DisplayArea area{};
        if (SDL_GetDisplayBounds(index, &area.bounds) != 0)
            continue;
        if (SDL_GetDisplayUsableBounds(index, &area.usable) != 0)
            area.usable = area.bounds;
        displays.push_back(area);
    }
    return displays;
}

void setIcon(SDL_Window* window)
{
    std::string path = engine::FileUtils::shared().fullPathForFilename(kWindowIconResource);
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!icon) {
        engine::log("Window: no icon (%s): %s", kWindowIconResource, path.empty() ? "not found" : IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
}

// Window managers place a window by its outer corner; SDL reports the inside's.
SDL_Point outerCorner(SDL_Window* window)
{
    SDL_Point corner;
    SDL_GetWindowPosition(window, &corner.x, &corner.y);
    int top = 0, left = 0;
    // When the borders are not known the inside corner is returned unchanged. With a left border
    // of 8 and a title bar of 40, an inside at 108,140 gives 100,100.
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
        corner.x -= left;
        corner.y -= top;
    }
    return corner;
}

// Some desktops (Wayland) do not let a program know or choose where its window goes.
bool positionsWindows()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "wayland") != 0;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::create(int frameWidth, int frameHeight, bool frameGiven,
                                               const std::string& statePath)
{
    WindowPlan plan = planWindow(loadWindowState(statePath), presentDisplays(), {frameWidth, frameHeight});
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (plan.fullscreen ? kFullscreenFlag : 0);
    SDL_Window* window = SDL_CreateWindow("Tarnix", plan.rect.x, plan.rect.y, plan.rect.w, plan.rect.h, flags);
    if (!window) {
        engine::log("Window: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Point frame{frameWidth, frameHeight};
    SDL_Point drawable;
    SDL_GetWindowSizeInPixels(window, &drawable.x, &drawable.y);
    // Here the given size serves only as a shape: 1000x500 in a drawable of 800x600 becomes
    // 800x400, and a larger drawable gives a larger frame.
    if (!frameGiven)
        frame = frameForDrawable(frame, drawable);
    engine::log("Window: %dx%d at %d,%d%s (%dx%d pixels), frame %dx%d%s", plan.rect.w, plan.rect.h, plan.rect.x,
                plan.rect.y, plan.fullscreen ? ", full screen" : "", drawable.x, drawable.y, frame.x, frame.y,
                plan.restored ? ", as it was left" : "");

    std::unique_ptr<GameWindow> game(new GameWindow());
    game->window_ = window;
    game->statePath_ = statePath;
    // A centred plan holds SDL's marker instead of real coordinates, and Wayland ignores
    // coordinates, so neither may be recorded as a position.
    bool placed = positionsWindows() && plan.rect.x != static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // Recorded before any event arrives, so that a window opened straight into full screen still
    // has a windowed size to save.
    game->windowed_ = {plan.rect.w, plan.rect.h, placed, plan.rect.x, plan.rect.y, false};
    game->backend_ = engine::WindowBackend::create(window, frame.x, frame.y);
    if (!game->backend_)
        return nullptr;
    // After the renderer, which may make the window anew for its drawing context.
    SDL_SetWindowMinimumSize(window, plan.minimum.x, plan.minimum.y);
    setIcon(window);
    return game;
}

bool GameWindow::isFullscreen() const
{
    // The desktop full-screen flag has more than one bit and shares one with plain full screen, so
    // the masked value is compared as a whole.
    return (SDL_GetWindowFlags(window_) & kFullscreenFlag) == kFullscreenFlag;
}

void GameWindow::noteWindowedPlace()
{
    // In these states the window reports a size or place that is not its ordinary one; returning
    // early keeps the last ordinary values.
    if (isFullscreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return;
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    windowed_.hasPosition = positionsWindows();
    if (windowed_.hasPosition) {
        SDL_Point corner = outerCorner(window_);
        windowed_.x = corner.x;
        windowed_.y = corner.y;
    }
}

bool GameWindow::handle(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        // The event is noted but not used up, because the window loop must also react to a change
        // of size.
        noteWindowedPlace();
        return false;
    }
    if (event.type != SDL_KEYDOWN)
        return false;
    const SDL_Keysym& key = event.key.keysym;
    bool fullscreenKey = key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
    if (!fullscreenKey)
        return false;
    // Holding the key sends repeats. They are used up as well but do not toggle, or the window
    // would flip back and forth.
    if (!event.key.repeat)
        toggleFullscreen();
    return true;
}

void GameWindow::toggleFullscreen()
{
    bool fullscreen = !isFullscreen();
    // This has to come before the switch, since noteWindowedPlace does nothing once the window is
    // in full screen.
    if (fullscreen)
        noteWindowedPlace();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? kFullscreenFlag : 0) != 0) {
        engine::log("Window: cannot %s full screen: %s", fullscreen ? "enter" : "leave", SDL_GetError());
        return;
    }
    engine::log("Window: full screen %s", fullscreen ? "on" : "off");
}

WindowState GameWindow::state() const
{
    WindowState state = windowed_;
    state.fullscreen = isFullscreen();
    return state;
}

bool GameWindow::remember() const
{
    return saveWindowState(state(), statePath_);
}

}  // namespace desktop
