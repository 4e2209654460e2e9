#pragma once

#include <SDL.h>

namespace desktop {

// What a key press asks of the game: the back key (Escape, Backspace, the keyboard's back key),
// redo (Ctrl+Y, Ctrl+Shift+Z) or paste (Ctrl+V). Repeats of a held key ask nothing.
enum class KeyCommand { None, Back, Redo, Paste };

KeyCommand keyCommandFor(const SDL_KeyboardEvent& key);

}  // namespace desktop
