#pragma once

#include "tools/art/Synth.h"

#include <string>
#include <vector>

namespace tools::art {

// One sound effect of one theme: the resource name the game plays ("sound/click_PB.mp3") and
// its samples.
struct ThemeSound {
    std::string name;
    Samples samples;
};

// The three effects ("click", "touched", "solved") of the themes with their own sound files:
// "_PB" (pink and playful: a bubble pop, a light toy block, a marimba in C), "_LM" (cream and
// cocoa, cosy: a soft wooden tick, a warm woody knock, a music box in F) and "_RS" (crimson and
// elegant: a glassy tick, a deep resonant knock, bells in D). Computed, so always the same.
std::vector<ThemeSound> synthesizeThemeSounds();

}  // namespace tools::art
