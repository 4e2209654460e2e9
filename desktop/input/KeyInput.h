#pragma once

#include "engine/keys/KeyPress.h"
#include "engine/math/Geometry.h"

#include <SDL_events.h>

#include <optional>
#include <string_view>

namespace desktop {

class DesktopHost;

// The keyboard as the engine's keys: the arrows, Tab, Return (and the keypad's Enter), Space, Page
// Up and Page Down, Escape, Backspace and the browser's Back as the back key, letters and digits as
// characters with Shift and Ctrl. A key held with Alt or the system key belongs to the desktop and
// the window, not to the game: none.
std::optional<engine::KeyPress> keyPressFor(const SDL_KeyboardEvent& event);

// A key by its name as SDL spells it ("Tab", "Left", "Return", "PageDown", "Escape", "U"), with
// "shift+" and "ctrl+" before it as needed, case aside: what that key pressed gives, or none.
std::optional<engine::KeyPress> keyPressNamed(std::string_view name);

// Hands a press to the open alert of the host, which takes every key while it is open (it closes
// by an answer alone); without one to the engine's key dispatcher, and the back key that nobody
// there used on to the keypad dispatcher.
void deliverKey(const engine::KeyPress& press, const DesktopHost& host);

// The mouse wheel over a frame pixel (from the top-left): `notches` above 0 turn towards the
// content's end, as SDL's wheel with y below 0 does. Nothing scrolls behind an open alert.
void deliverWheel(engine::Point framePixel, float notches, const DesktopHost& host);

}  // namespace desktop
