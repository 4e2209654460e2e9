/*
 * Checks the theme sounds from two sides. The fixture tests load the built MP3 files through the
 * engine's sound effects and decode them with SDL_mixer to measure length and loudness. The plain
 * tests synthesize the sounds afresh, encode them and compare them with the built files and with
 * each other. The engine has to open the audio device before the decoding helper can work, so
 * preloading comes first.
 */
#include "engine/audio/SoundEffects.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tools/art/Mp3Encoder.h"
#include "tools/art/ThemeSounds.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace tools::art;

namespace {

// The environment variable wins over the assets folder in the build tree, so the same tests can be
// pointed at another set of assets.
std::string assetsDir()
{
    const char* assets = std::getenv("TARNIX_ASSETS");
    return assets ? assets : TARNIX_BINARY_DIR "/assets";
}

// A file that cannot be opened gives an empty vector, which then differs from any encoded sound it
// is compared with.
std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The zeros stand when decoding fails, and they then fall below the length and loudness limits in
// the test.
struct Decoded {
    double seconds = 0;
    // Loudest sample as a fraction of full scale.
    double peak = 0;
};

// Decodes through SDL_mixer into the open device's format.
Decoded decode(const std::string& path)
{
    Decoded decoded;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Returns 0 while no device is open, because the format to decode into is not known until
    // then.
    if (!Mix_QuerySpec(&frequency, &format, &channels))
        return decoded;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        return decoded;
    // count covers the samples of all channels together, so it is divided by the channels and then
    // by the rate. For 16-bit stereo at 44100 Hz, 17640 bytes are 8820 samples, 4410 per channel,
    // or 0.1 seconds.
    int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    size_t count = chunk->alen / bytesPerSample;
    decoded.seconds = static_cast<double>(count) / channels / frequency;
    for (size_t i = 0; i < count; ++i) {
        double value = 0;
        // Only native-endian float and 16-bit samples are measured; in another format the peak
        // stays 0 and the loudness check fails.
        if (format == AUDIO_F32SYS)
            value = reinterpret_cast<const float*>(chunk->abuf)[i];
        else if (format == AUDIO_S16SYS)
            value = reinterpret_cast<const int16_t*>(chunk->abuf)[i] / 32768.0;
        decoded.peak = std::max(decoded.peak, std::fabs(value));
    }
    Mix_FreeChunk(chunk);
    return decoded;
}

// The sounds the build made, played through the engine on SDL's dummy audio driver.
class ThemeSoundFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousSink_ = engine::setLogSink([](const std::string&) {});
        // The last argument of 0 keeps a driver already chosen in the environment. It has to be
        // set before the first sound opens the device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::FileUtils::shared().setResourceRoot(assetsDir());
        engine::FileUtils::shared().setSearchPaths({});
    }
    void TearDown() override
    {
        engine::SoundEffects::shared().end();
        engine::setLogSink(previousSink_);
    }

    // The log sink to restore after the test, since SetUp replaces it for the whole process.
    engine::LogSink previousSink_;
};

}  // namespace

TEST_F(ThemeSoundFilesTest, EverySoundOfTheOfferedThemesDecodesWithAFittingLength)
{
    // Limits in seconds, both inclusive.
    struct Kind {
        const char* name;
        double shortest;
        double longest;
    } kinds[] = {{"click", 0.03, 0.3}, {"touched", 0.1, 0.6}, {"solved", 0.8, 2.5}};
    for (const char* suffix : {"_PB", "_LM", "_RS"}) {
        for (const Kind& kind : kinds) {
            std::string name = std::string("sound/") + kind.name + suffix + ".mp3";
            // Comes before decode(), which needs the open device that the next line confirms.
            ASSERT_TRUE(engine::SoundEffects::shared().preloadEffect(name)) << name;
            ASSERT_TRUE(engine::SoundEffects::shared().hasDevice());
            Decoded decoded = decode(assetsDir() + "/" + name);
            EXPECT_GE(decoded.seconds, kind.shortest) << name;
            EXPECT_LE(decoded.seconds, kind.longest) << name;
            EXPECT_GT(decoded.peak, 0.3) << name << " is too quiet";
            EXPECT_TRUE(engine::SoundEffects::shared().playEffect(name)) << name;
        }
    }
}

TEST(ThemeSoundsTest, SynthesisIsRepeatableAndMatchesTheBuiltFiles)
{
    std::vector<ThemeSound> first = synthesizeThemeSounds();
    std::vector<ThemeSound> second = synthesizeThemeSounds();
    // Three kinds of sound for each of three themes.
    ASSERT_EQ(first.size(), 9u);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        std::string error;
        std::optional<std::vector<uint8_t>> once = encodeMp3(first[i].samples, error);
        std::optional<std::vector<uint8_t>> again = encodeMp3(second[i].samples, error);
        ASSERT_TRUE(once && again) << first[i].name << ": " << error;
        EXPECT_EQ(*once, *again) << first[i].name;
        // A byte-for-byte match is possible only because synthesis and encoding give the same
        // result on every run, which the line above checks first.
        EXPECT_EQ(fileBytes(assetsDir() + "/" + first[i].name), *once) << first[i].name << " in the build is stale";
    }
}

TEST(ThemeSoundsTest, EachThemeSoundsItsOwn)
{
    // Points into sounds, which must stay alive and unchanged while the map is used.
    std::map<std::string, const Samples*> byName;
    std::vector<ThemeSound> sounds = synthesizeThemeSounds();
    for (const ThemeSound& sound : sounds)
        byName[sound.name] = &sound.samples;
    for (const char* kind : {"click", "touched", "solved"}) {
        const char* suffixes[] = {"_PB", "_LM", "_RS"};
        for (int a = 0; a < 3; ++a) {
            // Starting at a + 1 compares each pair once: 0 with 1, 0 with 2 and 1 with 2.
            for (int b = a + 1; b < 3; ++b) {
                std::string first = std::string("sound/") + kind + suffixes[a] + ".mp3";
                std::string other = std::string("sound/") + kind + suffixes[b] + ".mp3";
                // Checked before the lookups below, because operator[] would add a null pointer
                // for an unknown name and the comparison would then follow it.
                ASSERT_TRUE(byName.count(first) && byName.count(other)) << first << " " << other;
                EXPECT_NE(*byName[first], *byName[other]) << first << " and " << other << " are the same sound";
            }
        }
    }
}
