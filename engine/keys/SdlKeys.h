#pragma once

#include "engine/base/SdlForward.h"
#include "engine/keys/KeyPress.h"

#include <optional>
#include <string_view>

namespace engine {

// The keyboard as the engine's keys: the arrows, Tab, Return (and the keypad's Enter), Space, Page
// Up and Page Down, Escape, Backspace and the keyboard's Back as the back key, letters and digits as
// characters with Shift and Ctrl. A key held with Alt or the system key belongs to the desktop and
// the window, not to the game: none.
std::optional<KeyPress> keyPressFor(const SDL_KeyboardEvent& event);

// A key by its name as SDL spells it ("Tab", "Left", "Return", "PageDown", "Escape", "U"), with
// "shift+" and "ctrl+" before it as needed, case aside: what that key pressed gives, or none.
std::optional<KeyPress> keyPressNamed(std::string_view name);

}  // namespace engine
