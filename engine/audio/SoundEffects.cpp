/*
 * Plays short sounds through SDL_mixer, keeping each decoded file in a map by name. Both
 * preloading and playing go through load(), which opens the device when needed, reads the file and
 * remembers failures. Chunks exist only while the device is open, so the other methods can skip
 * the mixer when it is not. end() returns everything but the volume to the initial state.
 */
#include "engine/audio/SoundEffects.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The number of effects that can sound at once; with all channels busy playEffect() returns false.
constexpr int kChannels = 16;
}  // namespace

SoundEffects& SoundEffects::shared()
{
    static SoundEffects effects;
    return effects;
}

SoundEffects::~SoundEffects()
{
    end();
}

bool SoundEffects::openDevice()
{
    if (device_ != Device::Unopened)
        return device_ == Device::Open;
    // Set before the first attempt so that each failing return below leaves it in place. Later
    // calls then give up at once, without another attempt or log line, until end() resets the
    // state.
    device_ = Device::Missing;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SoundEffects: no audio (%s); sound effects are silent", SDL_GetError());
        return false;
    }
    // Not fatal: without the MP3 decoder the device still opens for other formats.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log("SoundEffects: no MP3 decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SoundEffects: cannot open the audio device (%s); sound effects are silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Applies a volume that was set before the device existed. The range 0..1 maps to
    // 0..MIX_MAX_VOLUME.
    Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    device_ = Device::Open;
    return true;
}

Mix_Chunk* SoundEffects::load(const std::string& name)
{
    if (auto loaded = effects_.find(name); loaded != effects_.end())
        return loaded->second;
    if (!openDevice() || missing_.count(name))
        return nullptr;
    FileUtils& files = FileUtils::shared();
    bool notify = files.isPopupNotify();
    // A missing sound is only logged here, so the lookup's own notice is switched off and the
    // caller's setting put back afterwards.
    files.setPopupNotify(false);
    auto data = files.getFileData(name);
    files.setPopupNotify(notify);
    Mix_Chunk* chunk = nullptr;
    if (!data) {
        log("SoundEffects: no sound file %s", name.c_str());
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
        // The 1 makes the mixer close rw, even when decoding fails. The chunk holds its own
        // decoded samples, so data may go when this function returns.
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk)
            log("SoundEffects: cannot decode %s: %s", name.c_str(), Mix_GetError());
    }
    if (!chunk) {
        missing_.insert(name);
        return nullptr;
    }
    effects_[name] = chunk;
    return chunk;
}

bool SoundEffects::preloadEffect(const std::string& name)
{
    return load(name) != nullptr;
}

bool SoundEffects::playEffect(const std::string& name)
{
    Mix_Chunk* chunk = load(name);
    if (!chunk)
        return false;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0)
        return false;
    Mix_Volume(channel, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    return true;
}

void SoundEffects::unloadEffect(const std::string& name)
{
    // Forgetting the failure lets the next load try the file again.
    missing_.erase(name);
    auto loaded = effects_.find(name);
    if (loaded == effects_.end())
        return;
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel)
        if (Mix_GetChunk(channel) == loaded->second && Mix_Playing(channel))
            Mix_HaltChannel(channel);
    Mix_FreeChunk(loaded->second);
    effects_.erase(loaded);
}

void SoundEffects::setEffectsVolume(float volume)
{
    // std::clamp would pass NaN through, and it has no meaningful integer volume, so NaN becomes
    // silence.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (device_ == Device::Open)
        Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void SoundEffects::pauseAllEffects()
{
    if (device_ == Device::Open)
        Mix_Pause(-1);
}

void SoundEffects::resumeAllEffects()
{
    if (device_ == Device::Open)
        Mix_Resume(-1);
}

void SoundEffects::stopAllEffects()
{
    if (device_ == Device::Open)
        Mix_HaltChannel(-1);
}

void SoundEffects::end()
{
    if (device_ == Device::Open) {
        // Channels stop before their chunks are freed, and the chunks are freed before the mixer
        // that made them closes.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : effects_)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    effects_.clear();
    missing_.clear();
    device_ = Device::Unopened;
}

}  // namespace engine
