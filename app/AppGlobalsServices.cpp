/*
 * Serves the game's sounds, localized text and alerts by passing requests to the shared sound
 * effects and the host bridge. Preloading and playing both build their file names with
 * getThemeSoundName, so a preloaded effect is the one played later as long as the theme has not
 * changed in between. config_ may be null: names then follow theme 0 and playSound plays nothing.
 */
#include "app/AppGlobals.h"

#include "engine/audio/SoundEffects.h"
#include "engine/base/Log.h"
#include "host/HostBridge.h"

#include <string_view>

namespace {

constexpr std::string_view kTouchedSound = "sound/touched.mp3";
constexpr std::string_view kMp3 = ".mp3";
constexpr const char* kThemeSounds[] = {"sound/click.mp3", "sound/solved.mp3", "sound/touched.mp3"};

// The suffix that replaces ".mp3" in a sound's name under theme `theme`.
std::string_view themeSoundSuffix(int theme, std::string_view name)
{
    // Compared with the whole name, folder and extension included. In themes 6 to 10 this sound
    // has a suffix of its own, while other sounds share "_LM" or "_PB".
    bool touched = name == kTouchedSound;
    switch (theme) {
    case 1: return "_LM.mp3";
    case 6: return touched ? "_LM_SKY.mp3" : "_LM.mp3";
    case 10: return touched ? "_LM_WT.mp3" : "_LM.mp3";
    case 2: return "_RS.mp3";
    case 5: return "_CB.mp3";
    case 7: return touched ? "_PB_BG.mp3" : "_PB.mp3";
    case 8: return touched ? "_FG.mp3" : "_PB.mp3";
    case 9: return touched ? "_PS.mp3" : "_PB.mp3";
    // Themes 0, 3 and 4 end here, as does an id outside the known range.
    default: return "_PB.mp3";
    }
}

}  // namespace

localizedString AppGlobals::getLocalizeString(unsigned id, const std::string& defaultText)
{
    return {HostBridge::shared().getLocalizeString(id, defaultText), defaultText};
}

std::string AppGlobals::getThemeSoundName(const std::string& name) const
{
    std::string_view suffix = themeSoundSuffix(config_ ? config_->getTheme() : 0, name);
    std::string themed = name;
    // "sound/click.mp3" under theme 2 becomes "sound/click_RS.mp3". A name without ".mp3" gets the
    // suffix at its end, which also supplies the extension.
    if (size_t mp3 = themed.find(kMp3); mp3 != std::string::npos)
        themed.replace(mp3, kMp3.size(), suffix);
    else
        themed += suffix;
    return themed;
}

void AppGlobals::preLoadSounds()
{
    engine::log("Starting AppGlobals::preLoadSounds()...");
    engine::SoundEffects::shared().setEffectsVolume(1.0f);
    preLoadThemeSounds();
    engine::log("Done AppGlobals::preLoadSounds()...");
}

// The names are built from the theme current at the time of the call, so sounds of a theme chosen
// later are not covered by an earlier call.
void AppGlobals::preLoadThemeSounds()
{
    engine::SoundEffects& effects = engine::SoundEffects::shared();
    for (const char* sound : kThemeSounds)
        effects.preloadEffect(getThemeSoundName(sound));
}

bool AppGlobals::playSound(const std::string& name)
{
    if (!config_ || config_->getSound() == 0)
        return false;
    engine::SoundEffects::shared().playEffect(getThemeSoundName(name));
    return true;
}

void AppGlobals::alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                           const std::string& firstButton, const std::vector<std::string>& otherButtons)
{
    HostBridge::shared().alertView(delegate, tag, title, message, firstButton, otherButtons);
}
