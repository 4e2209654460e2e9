#pragma once

#include "engine/audio/SoundEffects.h"

#include <cstdlib>
#include <optional>
#include <string>

// Sound effects on SDL's dummy audio driver, a device that plays nothing, for the life of the
// object: the effect player starts without a device and closes it again at the end.
class DummyAudio {
public:
    DummyAudio()
    {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER"))
            previous_ = driver;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::SoundEffects::shared().end();
    }
    ~DummyAudio()
    {
        engine::SoundEffects::shared().end();
        previous_ ? setenv("SDL_AUDIODRIVER", previous_->c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    }
    DummyAudio(const DummyAudio&) = delete;
    DummyAudio& operator=(const DummyAudio&) = delete;

private:
    std::optional<std::string> previous_;
};
