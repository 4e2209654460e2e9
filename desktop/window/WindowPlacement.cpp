/*
 * Works out the window's rectangle, minimum size and flags from plain numbers, without touching a
 * window. The plan first settles on a display, then sizes the window within that display's room,
 * and places it last, because centring needs the final size. The same shape-keeping scaling serves
 * the window, its minimum and the frame drawn in it.
 */
#include "desktop/window/WindowPlacement.h"

#include "engine/base/Log.h"

#include <SDL_video.h>

#include <algorithm>

namespace desktop {

namespace {

// The room a display leaves for a window's inside once the decorations are set aside.
SDL_Point roomInside(const SDL_Rect& usable)
{
    // Each side is at least 1, so a tiny display cannot give a zero or negative size. A usable
    // area of 1920x1040 leaves 1904x992.
    return {std::max(1, usable.w - 2 * kDecorationSide), std::max(1, usable.h - kDecorationTop - kDecorationBottom)};
}

// The outer top-left corner that centres a window of this size, decorations included, in `usable`.
SDL_Point centredIn(const SDL_Rect& usable, SDL_Point size)
{
    int outerWidth = size.x + 2 * kDecorationSide;
    int outerHeight = size.y + kDecorationTop + kDecorationBottom;
    // A window too large for the area starts at the area's own corner rather than outside it. In
    // 1920x1040 at 0,0, a 1000x500 window is 1016x548 outside and goes to 452,246.
    return {usable.x + std::max(0, (usable.w - outerWidth) / 2), usable.y + std::max(0, (usable.h - outerHeight) / 2)};
}

}  // namespace

SDL_Point fitShape(SDL_Point frame, SDL_Point room, SDL_Point largest)
{
    // Such a frame has no shape and could divide by zero below.
    if (frame.x <= 0 || frame.y <= 0)
        return {0, 0};
    int width = std::min(room.x, largest.x);
    int height = std::min(room.y, largest.y);
    // Keep the shape: the width the height allows, or the height the width allows.
    long long widthForHeight = static_cast<long long>(height) * frame.x / frame.y;
    // For a 1600x900 frame in 1000x700 the height would allow a width of 1244, so the width
    // decides and the result is 1000x562.
    if (widthForHeight <= width)
        return {static_cast<int>(widthForHeight), height};
    return {width, static_cast<int>(static_cast<long long>(width) * frame.y / frame.x)};
}

SDL_Point frameForDrawable(SDL_Point frame, SDL_Point drawable)
{
    return fitShape(frame, drawable, drawable);
}

bool isOnADisplay(const SDL_Rect& rect, const std::vector<DisplayArea>& displays)
{
    SDL_Point centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    // The right and bottom edges lie outside a rectangle, so a centre on the border of two
    // adjoining displays belongs to just one.
    return std::any_of(displays.begin(), displays.end(),
                       [&](const DisplayArea& display) { return SDL_PointInRect(&centre, &display.bounds); });
}

WindowPlan planWindow(const std::optional<WindowState>& remembered, const std::vector<DisplayArea>& displays,
                      SDL_Point frame)
{
    WindowPlan plan;
    // With no display to measure, the frame's own size is used and SDL does the centring; only
    // full screen is taken from the remembered state.
    if (displays.empty()) {
        plan.rect = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frame.x, frame.y};
        plan.minimum = fitShape(frame, {kSmallestReadableWidth, frame.y}, frame);
        plan.fullscreen = remembered && remembered->fullscreen;
        return plan;
    }
    const DisplayArea* display = &displays.front();
    bool positionKept = false;
    if (remembered && remembered->hasPosition) {
        SDL_Rect rect{remembered->x, remembered->y, remembered->width, remembered->height};
        auto on = std::find_if(displays.begin(), displays.end(), [&](const DisplayArea& area) {
            return isOnADisplay(rect, {area});
        });
        if (on != displays.end()) {
            display = &*on;
            positionKept = true;
        } else {
            engine::log("Window: the remembered position %d,%d is on no display; the window is centred",
                        remembered->x, remembered->y);
        }
    }
    SDL_Point room = roomInside(display->usable);
    // The inner call gives the smallest readable size, 320x180 for a 1600x900 frame, and the outer
    // one shrinks it if the room is smaller still.
    SDL_Point minimum = fitShape(frame, room, fitShape(frame, {kSmallestReadableWidth, frame.y}, frame));
    SDL_Point size;
    if (remembered) {
        SDL_Point wanted{remembered->width, remembered->height};
        size = {std::min(wanted.x, room.x), std::min(wanted.y, room.y)};
        if (size.x != wanted.x || size.y != wanted.y) {
            // Shrinks by the remembered window's own shape, not the frame's: 1200x900 in a room of
            // 1000x800 becomes 1000x750.
            size = fitShape(wanted, room, wanted);
            engine::log("Window: the remembered size %dx%d does not fit the display; %dx%d instead", wanted.x,
                        wanted.y, size.x, size.y);
        }
        // A long, narrow shape can leave one side under the minimum after shrinking. Raising it
        // stays within the room, because the minimum was fitted to the same room.
        size = {std::max(size.x, minimum.x), std::max(size.y, minimum.y)};
        plan.fullscreen = remembered->fullscreen;
        plan.restored = positionKept && size.x == wanted.x && size.y == wanted.y;
    } else {
        size = fitShape(frame, room, frame);
    }
    SDL_Point corner = positionKept ? SDL_Point{remembered->x, remembered->y} : centredIn(display->usable, size);
    plan.rect = {corner.x, corner.y, size.x, size.y};
    plan.minimum = minimum;
    return plan;
}

}  // namespace desktop
