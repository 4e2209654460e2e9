/*
 * Maps one SDL key press to a command by its key code and modifiers, keeping no state between
 * calls.
 */
#include "desktop/KeyCommands.h"

namespace desktop {

KeyCommand keyCommandFor(const SDL_KeyboardEvent& key)
{
    if (key.repeat)
        return KeyCommand::None;
    SDL_Keycode sym = key.keysym.sym;
    bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // Tested before the modifiers, so these keys mean back even with Ctrl, Shift or Alt held.
    if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_AC_BACK)
        return KeyCommand::Back;
    // The remaining commands need Ctrl without Alt; Ctrl+Alt+V, for example, asks nothing.
    if (!control || alt)
        return KeyCommand::None;
    if ((sym == SDLK_y && !shift) || (sym == SDLK_z && shift))
        return KeyCommand::Redo;
    if (sym == SDLK_v && !shift)
        return KeyCommand::Paste;
    return KeyCommand::None;
}

}  // namespace desktop
