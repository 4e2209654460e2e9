#pragma once

#include <cstdint>
#include <vector>

namespace tools::art {

inline constexpr int kSampleRate = 44100;

// Mono samples at kSampleRate, nominally within -1..1.
using Samples = std::vector<float>;

// One sine component of a struck tone: frequency as a ratio of the note's, amplitude, and the
// time in seconds over which it dies away to 1/e.
struct Partial {
    double ratio;
    double amplitude;
    double decay;
};

// A struck note (mallet, bar, bell, wood): the partials start together after a short linear
// attack and each decays exponentially. Grows the buffer as needed.
void addStrike(Samples& samples, double start, double frequency, double gain, const std::vector<Partial>& partials,
               double attack = 0.002);

// A sine gliding exponentially from one frequency to another over `glide` seconds, decaying
// with the time constant `decay`: a pop or a bloop.
void addGlide(Samples& samples, double start, double fromFrequency, double toFrequency, double glide, double gain,
              double decay);

// White noise through a two-pole band-pass around `centre` Hz (bandwidth set by q), decaying
// with the time constant `decay`: the scrape or tap of an impact. The generator is seeded, so
// the same call gives the same samples.
void addNoiseBurst(Samples& samples, double start, double centre, double q, double gain, double decay,
                   uint32_t seed);

// A small room (four parallel comb filters into two all-passes) mixed in at `wet`; `size`
// scales the delays and `damping` darkens the tail. Grows the buffer by the tail's length.
void addReverb(Samples& samples, double wet, double size, double damping, double tail);

// Scales so the loudest sample reaches `peak`, drops the near-silent end (below -54 dB of the
// peak), cuts what lasts longer than `longest` seconds, and fades the last `fade` seconds out.
void finish(Samples& samples, double peak, double longest, double fade);

// The note frequency of a MIDI note number (69 is A4, 440 Hz).
double noteFrequency(int midiNote);

}  // namespace tools::art
