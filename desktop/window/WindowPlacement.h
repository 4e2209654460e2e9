#pragma once

#include "desktop/window/WindowState.h"

#include <SDL_rect.h>

#include <optional>
#include <vector>

namespace desktop {

// A display as the desktop reports it: its whole area, and the part that windows may use (without
// panels and docks), both in the desktop's units.
struct DisplayArea {
    SDL_Rect bounds;
    SDL_Rect usable;
};

// Room kept around a window for the title bar and borders the window manager adds, which are not
// known before the window is shown.
inline constexpr int kDecorationTop = 40;
inline constexpr int kDecorationSide = 8;
inline constexpr int kDecorationBottom = 8;
// The narrowest window whose layout stays readable: the frame shape at this width.
inline constexpr int kSmallestReadableWidth = 320;

// Where and how the window opens. `rect` is in the desktop's units; its x and y are where the
// window's outer top-left corner goes (what window managers place), or SDL_WINDOWPOS_CENTERED.
struct WindowPlan {
    SDL_Rect rect{};
    SDL_Point minimum{};
    bool fullscreen = false;
    bool restored = false;  // the remembered size and position were taken as they were

    bool operator==(const WindowPlan&) const = default;
};

// The largest size of the frame's shape that fits inside `room`, no larger than `largest`.
SDL_Point fitShape(SDL_Point frame, SDL_Point room, SDL_Point largest);
// The frame a window draws: the largest size of the frame's shape inside its drawable pixels.
SDL_Point frameForDrawable(SDL_Point frame, SDL_Point drawable);
// Whether a window at `rect` has its centre on one of the displays.
bool isOnADisplay(const SDL_Rect& rect, const std::vector<DisplayArea>& displays);

// The window for a frame of the given size. Remembered: its size (shrunk to fit when the display
// has become smaller, never below the minimum), its position when that lies on a present display,
// its full screen. Otherwise the window fits the first display's usable area with room for the
// decorations, keeping the frame's shape, as large as fits up to the frame's own size, centred.
// The minimum is the frame's shape at kSmallestReadableWidth, or what fits when the display is
// smaller. Each choice that sets a remembered value aside is logged.
WindowPlan planWindow(const std::optional<WindowState>& remembered, const std::vector<DisplayArea>& displays,
                      SDL_Point frame);

}  // namespace desktop
