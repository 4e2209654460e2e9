#pragma once

namespace engine {

// The keys the engine hands on; a front end maps its keyboard and gamepad onto them.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    Tab,
    Return,
    Space,
    PageUp,
    PageDown,
    Back,   // Escape, Backspace, a gamepad's B
    Pause,  // a gamepad's Start
    Character,
};

struct KeyPress {
    Key key = Key::Character;
    // For Key::Character: the key's lower-case letter or digit.
    char character = 0;
    bool shift = false;
    bool control = false;
    // Sent again by the front end while the key is held.
    bool repeat = false;

    bool isArrow() const { return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down; }
    bool isCharacter(char c) const { return key == Key::Character && character == c; }
};

}  // namespace engine
