#pragma once

#include "engine/base/SdlForward.h"

#include <map>
#include <set>
#include <string>

namespace engine {

// Short sounds played on top of each other: loaded once by resource name, played once each
// time they are asked for. The audio device opens on first use; without one (or when it
// cannot be opened) every call is silent and harmless, which is logged once. Files come
// through the file lookup and may be MP3, OGG or WAV; a missing or unreadable file is logged
// once per name. Used from the main thread only.
class SoundEffects {
public:
    static SoundEffects& shared();

    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // Decodes the file now so the first play has no delay; false when it cannot be had.
    bool preloadEffect(const std::string& name);
    // Plays the effect once (loading it first when needed); false when nothing plays.
    bool playEffect(const std::string& name);
    void unloadEffect(const std::string& name);
    bool isEffectLoaded(const std::string& name) const { return effects_.count(name) != 0; }

    // 0..1 for every effect, playing or to come; kept even while there is no device.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return volume_; }

    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    // Whether a device is open (after the first call that needed one).
    bool hasDevice() const { return device_ == Device::Open; }
    // Stops every effect, frees them and closes the device; the next call opens it again.
    void end();

private:
    enum class Device { Unopened, Open, Missing };

    SoundEffects() = default;
    ~SoundEffects();
    bool openDevice();
    Mix_Chunk* load(const std::string& name);

    Device device_ = Device::Unopened;
    float volume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> missing_;
};

}  // namespace engine
