/*
 * Checks the services that AppGlobals offers the rest of the game: localized text, themed sound
 * names, sound playback, preloading and alerts. The fixture swaps in a host that records alerts
 * and knows one translation. Tests that need a theme or the sound switch call configure() first,
 * which builds a users database and loads the configuration from it; before that call the globals
 * run without one. Sound tests then look at the shared SoundEffects player to see what was really
 * loaded.
 */
#include "app/AppGlobals.h"
#include "app/dummy_audio.h"
#include "app/persistence_fixture.h"
#include "engine/audio/SoundEffects.h"
#include "host/AlertViewDelegate.h"
#include "support/SilentMp3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::SoundEffects;

namespace {

// A host with a string table and alerts that it only records.
class ServicesHost : public FakeHostBridge {
public:
    std::string getLocalizeString(unsigned id, const std::string& defaultText) override
    {
        // Only id 17 together with the default "Yes" has a text, so a lookup that passes the wrong
        // default fails too. An empty string means the host has no text.
        return id == 17 && defaultText == "Yes" ? "はい" : "";
    }
    void alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::vector<std::string>& otherButtons) override
    {
        alerts.push_back({delegate, tag, title, message, firstButton, otherButtons});
    }

    // One recorded call, with its arguments copied except for the delegate, which stays a borrowed
    // pointer and is only compared.
    struct Alert {
        AlertViewDelegate* delegate;
        int tag;
        std::string title, message, firstButton;
        std::vector<std::string> otherButtons;
    };
    std::vector<Alert> alerts;
};

// Clicks are ignored, since the alert test needs only an address to compare.
class NoDelegate : public AlertViewDelegate {
public:
    void clickedButtonAtIndex(int, int) override {}
};

}  // namespace

class ServicesTest : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        // The path is set before the host is installed, and both come after the base setup, so
        // this host is the shared one when a test starts.
        servicesHost.databasePath = databaseDirectory();
        HostBridge::setShared(&servicesHost);
        // The player is shared by the whole process, so a volume set in one test would otherwise
        // carry over into the next.
        SoundEffects::shared().setEffectsVolume(1);
    }

    // The configuration of a users database whose row holds `sound` and `theme`.
    void configure(int sound, int theme)
    {
        // The theme's sheets are in place before the configuration that selects the theme is
        // initialized.
        provideThemeSheets(theme);
        openDatabases(std::string(kUsersSchema) + "INSERT INTO config VALUES(1, " + std::to_string(sound) + ", " +
                      std::to_string(theme) + ", 1, 1, 3);");
        globals->initializeConfiguration();
        // ASSERT_NE needs a function that returns void, which is why configure() hands nothing
        // back and tests fetch the configuration from globals.
        ASSERT_NE(globals->getConfig(), nullptr);
    }

    DummyAudio audio;
    ServicesHost servicesHost;
};

TEST_F(ServicesTest, ALocalizedStringIsTheHostsTextKeyedByItsEnglishDefault)
{
    EXPECT_EQ(globals->getLocalizeString(17, "Yes"), (localizedString{"はい", "Yes"}));
    EXPECT_EQ(globals->getLocalizeString(5, "No"), (localizedString{"", "No"})) << "a host without the text";
    // The next test's SetUp installs a host again, so clearing it here affects this test only.
    HostBridge::setShared(nullptr);
    EXPECT_EQ(globals->getLocalizeString(17, "Yes"), (localizedString{"", "Yes"})) << "no host at all";
}

TEST_F(ServicesTest, EveryThemePlaysItsOwnSounds)
{
    struct Case {
        int theme;
        const char* click;
        const char* solved;
        const char* touched;
    };
    // Click and solved sounds share a few suffixes, while some themes have a touch sound of their
    // own: theme 6 clicks with _LM but touches with _LM_SKY.
    const Case cases[] = {
        {0, "sound/click_PB.mp3", "sound/solved_PB.mp3", "sound/touched_PB.mp3"},
        {1, "sound/click_LM.mp3", "sound/solved_LM.mp3", "sound/touched_LM.mp3"},
        {2, "sound/click_RS.mp3", "sound/solved_RS.mp3", "sound/touched_RS.mp3"},
        {3, "sound/click_PB.mp3", "sound/solved_PB.mp3", "sound/touched_PB.mp3"},
        {4, "sound/click_PB.mp3", "sound/solved_PB.mp3", "sound/touched_PB.mp3"},
        {5, "sound/click_CB.mp3", "sound/solved_CB.mp3", "sound/touched_CB.mp3"},
        {6, "sound/click_LM.mp3", "sound/solved_LM.mp3", "sound/touched_LM_SKY.mp3"},
        {7, "sound/click_PB.mp3", "sound/solved_PB.mp3", "sound/touched_PB_BG.mp3"},
        {8, "sound/click_PB.mp3", "sound/solved_PB.mp3", "sound/touched_FG.mp3"},
        {9, "sound/click_PB.mp3", "sound/solved_PB.mp3", "sound/touched_PS.mp3"},
        {10, "sound/click_LM.mp3", "sound/solved_LM.mp3", "sound/touched_LM_WT.mp3"},
        {11, "sound/click_PB.mp3", "sound/solved_PB.mp3", "sound/touched_PB.mp3"},
    };
    // One database serves the whole table, because the loop changes the theme on the loaded
    // configuration.
    configure(1, 0);
    for (const Case& c : cases) {
        globals->getConfig()->setTheme(c.theme, false);
        EXPECT_EQ(globals->getThemeSoundName("sound/click.mp3"), c.click) << c.theme;
        EXPECT_EQ(globals->getThemeSoundName("sound/solved.mp3"), c.solved) << c.theme;
        EXPECT_EQ(globals->getThemeSoundName("sound/touched.mp3"), c.touched) << c.theme;
    }
}

TEST_F(ServicesTest, TheSuffixReplacesTheFirstMp3OrIsAppended)
{
    // The suffix goes before the first ".mp3" wherever it stands, so "a.mp3.mp3" becomes
    // "a_PB.mp3.mp3" and "touched.mp3x" keeps its x. A name without ".mp3" gets both suffix and
    // extension, even when it is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"sound/beep", "sound/beep_PB.mp3"},
        {"sound/a.mp3.mp3", "sound/a_PB.mp3.mp3"},
        {"", "_PB.mp3"},
        {"sound/touched.mp3x", "sound/touched_PB.mp3x"},
    };
    for (const auto& [name, themed] : cases)
        EXPECT_EQ(globals->getThemeSoundName(name), themed) << name << " without a configuration: theme 0";
    // Theme 6 would give _LM_SKY for the full file name; without the extension the plain _LM
    // applies.
    configure(1, 6);
    EXPECT_EQ(globals->getThemeSoundName("sound/touched"), "sound/touched_LM.mp3")
        << "only the exact name sound/touched.mp3 has the theme's own touch sound";
}

TEST_F(ServicesTest, ASoundPlaysOnlyWhileSoundIsSwitchedOn)
{
    // Only the file for theme 2 exists, so playing can succeed only if the name was themed first.
    resources.write("sound/click_RS.mp3", testing_support::silentMp3());
    SoundEffects& effects = SoundEffects::shared();
    EXPECT_FALSE(globals->playSound("sound/click.mp3")) << "nothing is configured yet";

    configure(0, 2);
    EXPECT_FALSE(globals->playSound("sound/click.mp3"));
    // The file is there and could be loaded, so this shows that the switch is tested before the
    // player is used.
    EXPECT_FALSE(effects.isEffectLoaded("sound/click_RS.mp3")) << "the player was not asked to play";
    EXPECT_FALSE(effects.hasDevice());

    // The switch is read at each call, so no reload of the configuration is needed.
    globals->getConfig()->setSound(1);
    EXPECT_TRUE(globals->playSound("sound/click.mp3"));
    EXPECT_TRUE(effects.isEffectLoaded("sound/click_RS.mp3"));
}

TEST_F(ServicesTest, PreloadingSetsFullVolumeAndLoadsTheThemesThreeSounds)
{
    // touched_PB.mp3 is written although theme 8 does not use it. Its absence from the player
    // later is then a matter of choice and not of a missing file.
    for (const char* name :
         {"sound/click_PB.mp3", "sound/solved_PB.mp3", "sound/touched_FG.mp3", "sound/touched_PB.mp3"})
        resources.write(name, testing_support::silentMp3());
    // Sound is off here, yet the preload below still loads the files.
    configure(0, 8);
    SoundEffects& effects = SoundEffects::shared();
    effects.setEffectsVolume(0.25f);
    // Drops the lines logged during setup so that only those of the preload are compared.
    logLines.clear();
    globals->preLoadSounds();
    EXPECT_EQ(linesStartingWith({"Starting", "Done"}),
              (std::vector<std::string>{"Starting AppGlobals::preLoadSounds()...",
                                        "Done AppGlobals::preLoadSounds()..."}));
    EXPECT_EQ(effects.getEffectsVolume(), 1.0f);
    for (const char* name : {"sound/click_PB.mp3", "sound/solved_PB.mp3", "sound/touched_FG.mp3"})
        EXPECT_TRUE(effects.isEffectLoaded(name)) << name;
    EXPECT_FALSE(effects.isEffectLoaded("sound/touched_PB.mp3"));

    // Changing the theme loads nothing by itself here; the call after it adds the new theme's
    // sounds to those already held.
    globals->getConfig()->setTheme(0, false);
    globals->preLoadThemeSounds();
    EXPECT_TRUE(effects.isEffectLoaded("sound/touched_PB.mp3"));
    EXPECT_TRUE(effects.isEffectLoaded("sound/touched_FG.mp3")) << "sounds loaded before stay loaded";
}

TEST_F(ServicesTest, AnAlertGivesTheHostItsButtonsInOrder)
{
    NoDelegate delegate;
    // Button labels may be C strings or std::string in the same call. The first becomes
    // firstButton and the rest keep their order in otherButtons.
    globals->alertView(&delegate, 4104, "Hint in progress", "Undo?", "Yes", "Restart", std::string("Cancel"));
    globals->alertView(nullptr, 0, "Reset Statistics", "Your statistics have been reset.", "OK");
    // Stops the test before the indexing below if an alert did not arrive.
    ASSERT_EQ(servicesHost.alerts.size(), 2u);
    const ServicesHost::Alert& first = servicesHost.alerts[0];
    EXPECT_EQ(first.delegate, &delegate);
    EXPECT_EQ(first.tag, 4104);
    EXPECT_EQ(first.title, "Hint in progress");
    EXPECT_EQ(first.message, "Undo?");
    EXPECT_EQ(first.firstButton, "Yes");
    EXPECT_EQ(first.otherButtons, (std::vector<std::string>{"Restart", "Cancel"}));
    EXPECT_EQ(servicesHost.alerts[1].delegate, nullptr);
    EXPECT_TRUE(servicesHost.alerts[1].otherButtons.empty());
}
