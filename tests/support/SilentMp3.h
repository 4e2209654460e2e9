#pragma once

#include <string>

namespace testing_support {

// Twenty silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, mono), about half a second: a
// sound file the effect player can load.
inline std::string silentMp3()
{
    std::string frames;
    for (int i = 0; i < 20; ++i) {
        std::string frame(417, '\0');
        frame[0] = '\xFF', frame[1] = '\xFB', frame[2] = '\x90', frame[3] = '\xC4';
        frames += frame;
    }
    return frames;
}

}  // namespace testing_support
