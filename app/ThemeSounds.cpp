/*
 * Picks the file for a sound by theme and passes it to the sound-effect player. Both preload() and
 * play() get their names from nameFor(), so they agree on the file as long as the theme stays the
 * same.
 */
#include "app/ThemeSounds.h"

#include "app/Config.h"
#include "engine/audio/SoundEffects.h"

#include <string_view>

namespace {

constexpr std::string_view kTouchedSound = "sound/touched.mp3";
constexpr std::string_view kMp3 = ".mp3";
constexpr const char* kThemeSounds[] = {"sound/click.mp3", "sound/solved.mp3", "sound/touched.mp3"};

// The suffix that replaces ".mp3" in a sound's name under theme `theme`.
std::string_view themeSoundSuffix(int theme, std::string_view name)
{
    // Compares the whole path, so callers must pass the plain name, not one already themed.
    bool touched = name == kTouchedSound;
    // In theme 6 the touched sound becomes "sound/touched_LM_SKY.mp3" and the click
    // "sound/click_LM.mp3". Numbers not listed, 0 among them, take the default.
    switch (theme) {
    case 1: return "_LM.mp3";
    case 6: return touched ? "_LM_SKY.mp3" : "_LM.mp3";
    case 10: return touched ? "_LM_WT.mp3" : "_LM.mp3";
    case 2: return "_RS.mp3";
    case 5: return "_CB.mp3";
    case 7: return touched ? "_PB_BG.mp3" : "_PB.mp3";
    case 8: return touched ? "_FG.mp3" : "_PB.mp3";
    case 9: return touched ? "_PS.mp3" : "_PB.mp3";
    default: return "_PB.mp3";
    }
}

}  // namespace

std::string ThemeSounds::nameFor(const std::string& name, const Config* config)
{
    std::string_view suffix = themeSoundSuffix(config ? config->getTheme() : 0, name);
    std::string themed = name;
    // The suffix brings its own ".mp3", so a name without one still ends up complete.
    if (size_t mp3 = themed.find(kMp3); mp3 != std::string::npos)
        themed.replace(mp3, kMp3.size(), suffix);
    else
        themed += suffix;
    return themed;
}

void ThemeSounds::preload(const Config* config)
{
    engine::SoundEffects& effects = engine::SoundEffects::shared();
    for (const char* sound : kThemeSounds)
        effects.preloadEffect(nameFor(sound, config));
}

bool ThemeSounds::play(const std::string& name, const Config* config)
{
    // Tested for null first because getSound() needs a configuration; preload() manages without
    // one.
    if (!config || config->getSound() == 0)
        return false;
    engine::SoundEffects::shared().playEffect(nameFor(name, config));
    return true;
}
