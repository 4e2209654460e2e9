/*
 * Plays short effects through the shared SoundEffects object and checks loading, failures, logging
 * and volume. Since that object outlives each test, SetUp closes it and chooses the audio driver
 * through the environment before any effect opens a device, and TearDown closes it again and puts
 * the variable back. The sound files are written to a temporary directory that serves as the
 * resource root. Failures are judged by return values and by the number of matching lines in the
 * fixture's log.
 */
#include "engine/audio/SoundEffects.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"
#include "support/SilentMp3.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

using namespace engine;

// Effects play on SDL's dummy audio driver: a device that plays nothing.
class SoundEffectsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv. An empty optional records that the variable was not set, so TearDown can unset
        // it.
        previousDriver = driver ? std::optional<std::string>(driver) : std::nullopt;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Closes what an earlier test may have left open, so that the next use starts with the
        // dummy driver.
        SoundEffects::shared().end();
        SoundEffects::shared().setEffectsVolume(1);
        sounds.write("sound/click_PB.mp3", testing_support::silentMp3());
        FileUtils::shared().setResourceRoot(sounds.path());
        FileUtils::shared().setSearchPaths({});
    }

    void TearDown() override
    {
        SoundEffects::shared().end();
        if (previousDriver)
            setenv("SDL_AUDIODRIVER", previousDriver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        EngineFixture::TearDown();
    }

    long linesWith(const std::string& part) const
    {
        return std::count_if(logLines.begin(), logLines.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    TempDirectory sounds;
    std::optional<std::string> previousDriver;
};

TEST_F(SoundEffectsTest, AnMp3EffectPreloadsPlaysPausesAndUnloads)
{
    SoundEffects& effects = SoundEffects::shared();
    ASSERT_TRUE(effects.preloadEffect("sound/click_PB.mp3"));
    EXPECT_TRUE(effects.hasDevice());
    EXPECT_TRUE(effects.isEffectLoaded("sound/click_PB.mp3"));
    EXPECT_TRUE(effects.playEffect("sound/click_PB.mp3"));
    EXPECT_TRUE(effects.playEffect("sound/click_PB.mp3")) << "effects play on top of each other";
    effects.pauseAllEffects();
    effects.resumeAllEffects();
    effects.unloadEffect("sound/click_PB.mp3");
    EXPECT_FALSE(effects.isEffectLoaded("sound/click_PB.mp3"));
    EXPECT_TRUE(effects.playEffect("sound/click_PB.mp3")) << "an unloaded effect loads again when played";
    EXPECT_TRUE(effects.isEffectLoaded("sound/click_PB.mp3"));
}

TEST_F(SoundEffectsTest, AMissingOrBrokenFileIsLoggedOnceAndPlaysNothing)
{
    sounds.write("sound/broken.mp3", "not a sound at all");
    SoundEffects& effects = SoundEffects::shared();
    // Repeating the calls shows that each still fails while the log gains one line per file, not
    // one per attempt. The first file is never written; the second exists but holds plain text.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(effects.playEffect("sound/solved_PB.mp3"));
        EXPECT_FALSE(effects.preloadEffect("sound/broken.mp3"));
    }
    EXPECT_EQ(linesWith("sound/solved_PB.mp3"), 1);
    EXPECT_EQ(linesWith("sound/broken.mp3"), 1);
    EXPECT_TRUE(effects.playEffect("sound/click_PB.mp3")) << "other effects still play";
}

TEST_F(SoundEffectsTest, WithoutAnAudioDeviceEveryCallIsSilentAndHarmless)
{
    // Takes effect because SetUp has closed the sound object and nothing has been played since.
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    SoundEffects& effects = SoundEffects::shared();
    EXPECT_FALSE(effects.preloadEffect("sound/click_PB.mp3"));
    EXPECT_FALSE(effects.playEffect("sound/click_PB.mp3"));
    effects.pauseAllEffects();
    effects.resumeAllEffects();
    effects.stopAllEffects();
    effects.unloadEffect("sound/click_PB.mp3");
    EXPECT_FALSE(effects.hasDevice());
    EXPECT_EQ(linesWith("silent"), 1) << "the missing device is logged once";
}

TEST_F(SoundEffectsTest, TheVolumeStaysBetweenZeroAndOneWithOrWithoutADevice)
{
    SoundEffects& effects = SoundEffects::shared();
    struct Case {
        float asked, kept;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 1.0f}};
    // Values outside the range go to the nearer end: 1.5 is kept as 1 and -1 as 0.
    for (const Case& c : cases) {
        effects.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(effects.getEffectsVolume(), c.kept) << c.asked;
    }
    effects.setEffectsVolume(0.5f);
    ASSERT_TRUE(effects.playEffect("sound/click_PB.mp3"));
    // Channel -1 means all channels and volume -1 asks without changing anything, so this is their
    // average: half of 128 is 64.
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2) << "the device's channels follow";
}
