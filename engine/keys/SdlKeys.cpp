/*
 * Translates SDL key events and key names into the engine's key presses. A name is made into a
 * key-down event and goes through keyPressFor, so both routes obey the same mapping and modifier
 * rules.
 */
#include "engine/keys/SdlKeys.h"

#include <SDL_events.h>
#include <SDL_keyboard.h>
#include <SDL_stdinc.h>

#include <string>
#include <utility>

namespace engine {

namespace {

std::optional<Key> namedKey(SDL_Keycode code)
{
    switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return Key::Back;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<KeyPress> keyPressFor(const SDL_KeyboardEvent& event)
{
    const SDL_Keymod mods = static_cast<SDL_Keymod>(event.keysym.mod);
    if (mods & (KMOD_ALT | KMOD_GUI))
        return std::nullopt;
    KeyPress press;
    press.shift = (mods & KMOD_SHIFT) != 0;
    press.control = (mods & KMOD_CTRL) != 0;
    press.repeat = event.repeat != 0;
    const SDL_Keycode code = event.keysym.sym;
    if (std::optional<Key> key = namedKey(code)) {
        press.key = *key;
        return press;
    }
    // SDL's codes for these keys are their ASCII values, lower case for letters, so Shift+A gives
    // 'a' with shift set.
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) {
        press.key = Key::Character;
        press.character = static_cast<char>(code);
        return press;
    }
    return std::nullopt;
}

std::optional<KeyPress> keyPressNamed(std::string_view name)
{
    SDL_KeyboardEvent event{};
    event.type = SDL_KEYDOWN;
    // Shift is looked for before Ctrl: "shift+ctrl+v" loses both prefixes and leaves "v". A prefix
    // with nothing after it stays in the name.
    for (const auto& [prefix, mod] : {std::pair{std::string_view("shift+"), KMOD_LSHIFT}, {"ctrl+", KMOD_LCTRL}}) {
        if (name.size() > prefix.size() && SDL_strncasecmp(name.data(), prefix.data(), prefix.size()) == 0) {
            event.keysym.mod |= mod;
            name.remove_prefix(prefix.size());
        }
    }
    // A string_view need not end in a null character, so SDL gets a string copy.
    event.keysym.sym = SDL_GetKeyFromName(std::string(name).c_str());
    if (event.keysym.sym == SDLK_UNKNOWN)
        return std::nullopt;
    // A name SDL knows can still give none: F1 has a code but no engine key.
    return keyPressFor(event);
}

}  // namespace engine
