#include "tools/art/ThemeSounds.h"

namespace tools::art {

namespace {

// What sets one theme's sounds apart.
struct ThemeColour {
    const char* suffix;
    // Click.
    double clickFrom, clickTo, clickDecay;
    std::vector<Partial> clickPartials;
    double clickPitch;
    // Knock of a moved block: the bar's pitch, its partials, the body's thud and the tap's noise.
    double knockPitch;
    std::vector<Partial> knockPartials;
    double thudGain, tapCentre;
    // Jingle: the mallet, the run of notes (MIDI numbers), the final chord and the room.
    std::vector<Partial> mallet;
    std::vector<int> run;
    double step;
    std::vector<int> chord;
    int bass;
    double wet, room, damping;
};

const std::vector<ThemeColour>& themeColours()
{
    static const std::vector<ThemeColour> colours = {
        {"_PB",
         1500, 620, 0.016, {}, 0,
         760, {{1, 1, 0.045}, {2.32, 0.45, 0.024}, {3.9, 0.2, 0.014}, {5.6, 0.08, 0.008}}, 0.35, 3200,
         {{1, 1, 0.32}, {3.98, 0.32, 0.07}, {9.9, 0.06, 0.025}},
         {72, 76, 79, 76, 79, 84}, 0.085,
         {84, 88, 91, 79}, 60,
         0.14, 0.8, 0.25},
        {"_LM",
         0, 0, 0, {{1, 1, 0.012}, {2.71, 0.35, 0.006}, {4.6, 0.12, 0.004}}, 980,
         520, {{1, 1, 0.06}, {2.21, 0.38, 0.03}, {3.63, 0.16, 0.016}, {5.1, 0.05, 0.01}}, 0.6, 1700,
         {{1, 1, 0.45}, {3.01, 0.18, 0.16}, {5.98, 0.07, 0.07}, {2.0, 0.12, 0.22}},
         {69, 72, 77, 81, 77}, 0.11,
         {77, 81, 84, 72}, 53,
         0.2, 1.0, 0.45},
        {"_RS",
         0, 0, 0, {{1, 1, 0.02}, {2.01, 0.4, 0.012}, {3.91, 0.18, 0.007}}, 2350,
         380, {{1, 1, 0.085}, {2.45, 0.42, 0.05}, {4.17, 0.2, 0.03}, {6.3, 0.08, 0.018}}, 0.5, 1200,
         {{1, 1, 0.5}, {2.76, 0.4, 0.22}, {5.4, 0.2, 0.11}, {8.93, 0.08, 0.05}},
         {62, 66, 69, 74, 78}, 0.095,
         {74, 78, 81, 86}, 50,
         0.26, 1.3, 0.3},
    };
    return colours;
}

Samples click(const ThemeColour& colour)
{
    Samples samples;
    if (colour.clickPartials.empty())
        addGlide(samples, 0, colour.clickFrom, colour.clickTo, 0.03, 1.0, colour.clickDecay);
    else
        addStrike(samples, 0, colour.clickPitch, 1.0, colour.clickPartials, 0.001);
    addNoiseBurst(samples, 0, 4200, 1.5, 0.5, 0.0025, 7);
    addReverb(samples, 0.08, 0.5, 0.4, 0.05);
    finish(samples, 0.5, 0.12, 0.03);
    return samples;
}

Samples knock(const ThemeColour& colour)
{
    Samples samples;
    addStrike(samples, 0, colour.knockPitch, 1.0, colour.knockPartials, 0.0008);
    addStrike(samples, 0, colour.knockPitch / 2.03, colour.thudGain, {{1, 1, 0.022}}, 0.0015);
    addNoiseBurst(samples, 0, colour.tapCentre, 1.2, 1.4, 0.004, 11);
    addReverb(samples, 0.1, 0.6, 0.5, 0.08);
    finish(samples, 0.8, 0.32, 0.08);
    return samples;
}

// The mallet with every partial dying `factor` times as fast: the run's notes are short, so they
// stay apart; the final chord rings.
std::vector<Partial> damped(const std::vector<Partial>& mallet, double factor)
{
    std::vector<Partial> partials = mallet;
    for (Partial& partial : partials)
        partial.decay /= factor;
    return partials;
}

Samples jingle(const ThemeColour& colour)
{
    Samples samples;
    double time = 0;
    std::vector<Partial> runMallet = damped(colour.mallet, 3.5);
    for (size_t i = 0; i < colour.run.size(); ++i) {
        // Accent on the first and last note of the run.
        double gain = i == 0 || i + 1 == colour.run.size() ? 0.9 : 0.7;
        addStrike(samples, time, noteFrequency(colour.run[i]), gain, runMallet);
        time += colour.step;
    }
    time += colour.step * 0.5;
    for (size_t i = 0; i < colour.chord.size(); ++i)
        addStrike(samples, time + 0.012 * i, noteFrequency(colour.chord[i]), 0.55, colour.mallet);
    addStrike(samples, time, noteFrequency(colour.bass), 0.5, {{1, 1, 0.5}, {2, 0.25, 0.25}});
    // A light shimmer two octaves above the chord's root.
    addStrike(samples, time + 0.06, noteFrequency(colour.chord.front() + 24), 0.12, {{1, 1, 0.25}, {2.0, 0.3, 0.1}});
    addReverb(samples, colour.wet, colour.room, colour.damping, 0.6);
    finish(samples, 0.85, 1.8, 0.6);
    return samples;
}

}  // namespace

std::vector<ThemeSound> synthesizeThemeSounds()
{
    std::vector<ThemeSound> sounds;
    for (const ThemeColour& colour : themeColours()) {
        std::string suffix = colour.suffix;
        sounds.push_back(ThemeSound{"sound/click" + suffix + ".mp3", click(colour)});
        sounds.push_back(ThemeSound{"sound/touched" + suffix + ".mp3", knock(colour)});
        sounds.push_back(ThemeSound{"sound/solved" + suffix + ".mp3", jingle(colour)});
    }
    return sounds;
}

}  // namespace tools::art
