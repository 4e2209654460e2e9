/*
 * Synthesizes sound effects sample by sample. The generators (strike, glide, noise burst) add onto
 * whatever the buffer holds, lengthening it through reserveFor when their decay needs more room,
 * so several can be layered at different start times. addReverb then works on the whole mix, and
 * finish sets the level, trims the end and fades it out, so it belongs last. The buffer is all
 * that the calls share.
 */
#include "tools/art/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools::art {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Samples from `start` until a decay with the slowest time constant has fallen below -70 dB.
size_t reserveFor(Samples& samples, double start, double slowestDecay)
{
    size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
    // exp(-8.1) is about 0.0003, or -70 dB; a decay of 0.1 s thus gets about 0.81 s of room.
    size_t length = static_cast<size_t>(std::ceil(slowestDecay * 8.1 * kSampleRate));
    if (samples.size() < first + length)
        samples.resize(first + length, 0.0f);
    return first;
}

// Rises linearly from 0 to 1 over `attack` seconds, then stays at 1, which softens the click of a
// sudden start. An attack of 0 means full level at once.
double attackRamp(double t, double attack)
{
    return attack > 0 && t < attack ? t / attack : 1.0;
}

}  // namespace

void addStrike(Samples& samples, double start, double frequency, double gain, const std::vector<Partial>& partials,
               double attack)
{
    double slowest = 0;
    for (const Partial& partial : partials)
        slowest = std::max(slowest, partial.decay);
    size_t first = reserveFor(samples, start, slowest);
    // Runs to the end of the buffer, which may lie beyond the length reserved here if earlier
    // sounds made it longer.
    size_t length = samples.size() - first;
    for (const Partial& partial : partials) {
        double step = kTwoPi * frequency * partial.ratio / kSampleRate;
        // Partials above the Nyquist frequency would fold back as noise.
        if (frequency * partial.ratio >= kSampleRate / 2.0)
            continue;
        // Factor per sample: multiplied over decay * kSampleRate samples it comes to 1/e.
        double fall = std::exp(-1.0 / (partial.decay * kSampleRate));
        double level = gain * partial.amplitude;
        for (size_t i = 0; i < length; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            samples[first + i] += static_cast<float>(level * attackRamp(t, attack) * std::sin(step * i));
            level *= fall;
        }
    }
}

void addGlide(Samples& samples, double start, double fromFrequency, double toFrequency, double glide, double gain,
              double decay)
{
    size_t first = reserveFor(samples, start, decay);
    size_t length = samples.size() - first;
    double phase = 0, level = gain, fall = std::exp(-1.0 / (decay * kSampleRate));
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double progress = std::min(t / glide, 1.0);
        // Equal times cover equal musical intervals: halfway from 1500 to 620 Hz the pitch is
        // sqrt(1500 * 620), about 964 Hz. Once `glide` seconds have passed it stays at
        // toFrequency.
        double frequency = fromFrequency * std::pow(toFrequency / fromFrequency, progress);
        // The phase is summed step by step because the frequency changes; sin(kTwoPi * frequency *
        // t) would give a wrong pitch during the glide.
        phase += kTwoPi * frequency / kSampleRate;
        samples[first + i] += static_cast<float>(level * attackRamp(t, 0.001) * std::sin(phase));
        level *= fall;
    }
}

void addNoiseBurst(Samples& samples, double start, double centre, double q, double gain, double decay, uint32_t seed)
{
    size_t first = reserveFor(samples, start, decay);
    size_t length = samples.size() - first;
    // State-variable filter, band-pass output.
    double f = 2 * std::sin(std::numbers::pi * std::min(centre, kSampleRate / 6.0) / kSampleRate);
    // Capping the centre at a sixth of the sample rate keeps f at or below 2 * sin(pi / 6) = 1. A
    // higher q means less damping and a narrower band.
    double damp = 1.0 / q, low = 0, band = 0, level = gain, fall = std::exp(-1.0 / (decay * kSampleRate));
    // A xorshift generator never leaves state 0, so seed 0 is replaced by 1.
    uint32_t state = seed ? seed : 1;
    for (size_t i = 0; i < length; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        double high = white - low - damp * band;
        band += f * high;
        low += f * band;
        double t = static_cast<double>(i) / kSampleRate;
        samples[first + i] += static_cast<float>(level * attackRamp(t, 0.0005) * band);
        level *= fall;
    }
}

void addReverb(Samples& samples, double wet, double size, double damping, double tail)
{
    samples.resize(samples.size() + static_cast<size_t>(tail * kSampleRate), 0.0f);
    const double combDelays[] = {0.0297, 0.0371, 0.0411, 0.0437};
    const double combFeedback = 0.78;
    Samples echo(samples.size(), 0.0f);
    for (double delaySeconds : combDelays) {
        // At size 0.5 the first comb is 0.0297 * 0.5 * 44100, cut to 654 samples. The minimum of 1
        // keeps i % delay defined.
        size_t delay = std::max<size_t>(1, static_cast<size_t>(delaySeconds * size * kSampleRate));
        std::vector<double> line(delay, 0.0);
        double filtered = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            // The line is a ring: this slot still holds what was stored `delay` samples ago, so it
            // must be read before it is overwritten.
            double out = line[i % delay];
            // A one-pole low-pass inside the feedback loop, so the echo loses more treble on each
            // round trip.
            filtered = out * (1 - damping) + filtered * damping;
            line[i % delay] = samples[i] + filtered * combFeedback;
            echo[i] += static_cast<float>(out / 4);
        }
    }
    for (double delaySeconds : {0.005, 0.0017}) {
        size_t delay = std::max<size_t>(1, static_cast<size_t>(delaySeconds * kSampleRate));
        std::vector<double> line(delay, 0.0);
        for (size_t i = 0; i < echo.size(); ++i) {
            double delayed = line[i % delay];
            double input = echo[i];
            line[i % delay] = input + delayed * 0.5;
            echo[i] = static_cast<float>(delayed - input * 0.5);
        }
    }
    // The dry samples stay unchanged until here, so all four combs hear the same input.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(samples[i] * (1 - wet) + echo[i] * wet);
}

void finish(Samples& samples, double peak, double longest, double fade)
{
    float loudest = 0;
    for (float sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    size_t end = std::min(samples.size(), static_cast<size_t>(longest * kSampleRate));
    // In a silent buffer the threshold is 0 and nothing is trimmed here; the scale below is then 0
    // instead of a division by zero.
    while (end > 0 && std::fabs(samples[end - 1]) < loudest * 0.002f)
        --end;
    samples.resize(end);
    double scale = loudest > 0 ? peak / loudest : 0;
    size_t fadeLength = std::min(samples.size(), static_cast<size_t>(fade * kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // Counts down to 1 at the last sample: with a fadeLength of 100 the ramp ends 0.03, 0.02,
        // 0.01.
        size_t left = samples.size() - i;
        double ramp = left < fadeLength ? static_cast<double>(left) / fadeLength : 1.0;
        samples[i] = static_cast<float>(samples[i] * scale * ramp);
    }
}

double noteFrequency(int midiNote)
{
    // Twelve semitones double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

}  // namespace tools::art
