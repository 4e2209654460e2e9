#pragma once

#include "tools/art/Synth.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools::art {

// Encodes mono samples at kSampleRate as MPEG-1 layer III at a constant 128 kbit/s, with the
// encoder's info frame first (it tells decoders how many padding samples to drop). The same
// samples always give the same bytes. nullopt with the reason in `error` when LAME fails.
std::optional<std::vector<uint8_t>> encodeMp3(const Samples& samples, std::string& error);

}  // namespace tools::art
