/*
 * Checks with a table which command a key press stands for, given its modifiers and whether it is
 * an automatic repeat. Near misses are listed next to the real shortcuts and must give None.
 */
#include "desktop/KeyCommands.h"

#include <gtest/gtest.h>

namespace {

using desktop::KeyCommand;

TEST(KeyCommandsTest, KeysAndModifiersMapToTheirCommand)
{
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
        KeyCommand command;
    };
    // Escape and Ctrl+Y stand here with repeat 0 and 1: a held key gives its command once. Alt or
    // Shift added to a shortcut can spoil it.
    const Case cases[] = {
        {SDLK_ESCAPE, KMOD_NONE, 0, KeyCommand::Back},
        {SDLK_BACKSPACE, KMOD_NONE, 0, KeyCommand::Back},
        {SDLK_AC_BACK, KMOD_NONE, 0, KeyCommand::Back},
        {SDLK_ESCAPE, KMOD_NONE, 1, KeyCommand::None},
        {SDLK_y, KMOD_LCTRL, 0, KeyCommand::Redo},
        {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, 0, KeyCommand::Redo},
        {SDLK_y, KMOD_LCTRL, 1, KeyCommand::None},
        {SDLK_z, KMOD_LCTRL, 0, KeyCommand::None},
        {SDLK_y, KMOD_NONE, 0, KeyCommand::None},
        {SDLK_y, KMOD_LCTRL | KMOD_LALT, 0, KeyCommand::None},
        {SDLK_v, KMOD_LCTRL, 0, KeyCommand::Paste},
        {SDLK_v, KMOD_NONE, 0, KeyCommand::None},
        {SDLK_v, KMOD_LCTRL | KMOD_LSHIFT, 0, KeyCommand::None},
    };
    for (const Case& c : cases) {
        // Names the failing row; repeat is cast because a Uint8 would print as a character.
        SCOPED_TRACE(testing::Message() << "key " << c.sym << " mod " << c.mod << " repeat " << int(c.repeat));
        SDL_KeyboardEvent key{};
        key.type = SDL_KEYDOWN;
        key.repeat = c.repeat;
        key.keysym.sym = c.sym;
        key.keysym.mod = c.mod;
        EXPECT_EQ(desktop::keyCommandFor(key), c.command);
    }
}

}  // namespace
