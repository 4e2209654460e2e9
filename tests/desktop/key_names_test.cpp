/*
 * Checks that key names written in a script resolve to the engine key presses a keyboard would
 * give. The first test calls keyPressNamed directly; the second goes through parseScript, which
 * keeps the name as text in the command but refuses a line whose name is unknown.
 */
#include "desktop/headless/Script.h"
#include "engine/keys/SdlKeys.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

TEST(KeyNames, AScriptsKeyIsTheKeyTheKeyboardWouldGive)
{
    // Named keys carry character 0. A letter carries its lower-case form even with shift, so
    // "Shift+N" gives 'n' with the shift flag set.
    struct Case {
        const char* name;
        Key key;
        char character;
        bool shift;
        bool control;
    } cases[] = {
        {"Tab", Key::Tab, 0, false, false},
        {"shift+Tab", Key::Tab, 0, true, false},
        {"Left", Key::Left, 0, false, false},
        {"return", Key::Return, 0, false, false},
        {"Keypad Enter", Key::Return, 0, false, false},
        {"Space", Key::Space, 0, false, false},
        {"PageDown", Key::PageDown, 0, false, false},
        {"Escape", Key::Back, 0, false, false},
        {"Backspace", Key::Back, 0, false, false},
        {"U", Key::Character, 'u', false, false},
        {"ctrl+Z", Key::Character, 'z', false, true},
        {"Shift+N", Key::Character, 'n', true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<engine::KeyPress> press = engine::keyPressNamed(c.name);
        ASSERT_TRUE(press);
        EXPECT_EQ(press->key, c.key);
        EXPECT_EQ(press->character, c.character);
        EXPECT_EQ(press->shift, c.shift);
        EXPECT_EQ(press->control, c.control);
    }
    // "shift+" has a modifier but no key after it.
    for (const char* name : {"Nope", "shift+", "F1", ""})
        EXPECT_FALSE(engine::keyPressNamed(name)) << name;
}

TEST(KeyNames, TheKeyCommandTakesOneKnownName)
{
    desktop::ScriptParse parsed = desktop::parseScript("key shift+Tab\nkey PageDown\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].kind, desktop::ScriptCommand::Kind::Key);
    EXPECT_EQ(parsed.commands[0].name, "shift+Tab");
    // rfind from position 0 returns 0 only when the error starts with this text, so whatever
    // follows the prefix is not checked.
    for (const char* script : {"key\n", "key Nope\n", "key Tab Return\n"})
        EXPECT_EQ(desktop::parseScript(script).error.rfind("line 1: 'key' takes one key name", 0), 0u) << script;
}

}  // namespace
