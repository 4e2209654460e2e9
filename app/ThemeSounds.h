#pragma once

#include <string>

class Config;

// The sounds in the variant of the configured theme, played through the sound-effect player.
// Without a configuration the theme is 0.
class ThemeSounds {
public:
    ThemeSounds() = delete;

    // The file the configured theme plays for a sound: its suffix replaces the first ".mp3" of
    // `name`, or is appended when there is none ("sound/click.mp3" becomes "sound/click_PB.mp3"
    // in theme 0).
    static std::string nameFor(const std::string& name, const Config* config);
    // The themed click, solved and touched sounds into the sound-effect player; sounds loaded
    // before stay loaded.
    static void preload(const Config* config);
    // Plays the themed sound once, unless sound is switched off (or nothing is configured yet):
    // then nothing is played and the answer is false.
    static bool play(const std::string& name, const Config* config);
};
