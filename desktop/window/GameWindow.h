#pragma once

#include "desktop/window/WindowState.h"
#include "engine/base/SdlForward.h"
#include "engine/director/RenderBackend.h"

#include <SDL_events.h>

#include <memory>
#include <string>

namespace desktop {

// The game's window on screen and what is remembered of it. It opens where the state file says
// the window last was (or fitted to the display), with the game's icon and a minimum size; the
// frame is drawn at the window's own pixel size (so a high-density display gets every pixel),
// unless a frame size is asked for. F11 and Alt+Enter switch full screen. Needs the video started
// by startWindowVideo(); main thread only.
class GameWindow {
public:
    // `frame`: the frame size asked for, or the largest one the window takes when `frameGiven` is
    // false (the window is then at most that size). `statePath`: the state file, read now and
    // written by remember(). Null (logged) when the window cannot open.
    static std::unique_ptr<GameWindow> create(int frameWidth, int frameHeight, bool frameGiven,
                                              const std::string& statePath);

    // The backend drawing into the window; taken once, by the director. The window lives as long
    // as the backend.
    std::unique_ptr<engine::WindowBackend> takeBackend() { return std::move(backend_); }
    SDL_Window* window() const { return window_; }

    // Follows the window's moves and sizes and takes the full-screen keys; true when the event was
    // one of those keys and is used up.
    bool handle(const SDL_Event& event);
    void toggleFullscreen();
    bool isFullscreen() const;
    // What would be remembered now: the window's size and position out of full screen.
    WindowState state() const;
    // Writes state() to the state file; false (logged) when it cannot.
    bool remember() const;

private:
    GameWindow() = default;
    void noteWindowedPlace();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::WindowBackend> backend_;
    std::string statePath_;
    WindowState windowed_;  // the last size and position seen out of full screen
};

}  // namespace desktop
