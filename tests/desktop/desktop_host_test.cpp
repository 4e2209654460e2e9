/*
 * Checks the desktop host without a window: its paths, language, texts, alerts and log lines. An
 * alert opened through the host stays open until it is answered by button index, and the newest
 * open one is answered first. The answer goes to the delegate, which here records clicks or opens
 * another alert. The fixture redirects the engine's log into a list so that tests can search what
 * the host wrote.
 */
#include "desktop/DesktopHost.h"
#include "engine/base/Log.h"
#include "host/support/RecordingAlertDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using desktop::DesktopHost;
using Click = std::pair<int, int>;

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink keeps a pointer to this fixture, so TearDown has to put the old one back before
        // logLines is destroyed.
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(previousSink_); }

    // Looks for the text anywhere in a line, so what surrounds it does not matter.
    bool logged(const std::string& part) const
    {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    DesktopHost host;
    std::vector<std::string> logLines;

private:
    engine::LogSink previousSink_;
};

// Sets $LANG for the life of the object, or unsets it for nullopt.
class ScopedLang {
public:
    explicit ScopedLang(const std::optional<std::string>& value)
    {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv("LANG"))
            saved_ = old;
        value ? setenv("LANG", value->c_str(), 1) : unsetenv("LANG");
    }
    // A variable that was not set before is removed again, so later tests see the environment as
    // it was.
    ~ScopedLang() { saved_ ? setenv("LANG", saved_->c_str(), 1) : unsetenv("LANG"); }

private:
    std::optional<std::string> saved_;
};

}  // namespace

TEST_F(DesktopHostTest, TheDatabaseDirectoryIsTheDataDirectoryWithOneTrailingSlash)
{
    // A slash is added only where the path lacks one, and a relative path stays relative.
    const std::pair<std::string, std::string> cases[] = {
        {"/home/player/.local/share/tarnix", "/home/player/.local/share/tarnix/"},
        {"/tmp/data/", "/tmp/data/"},
        {"relative/dir", "relative/dir/"},
        {"", ""},
    };
    for (const auto& [given, expected] : cases) {
        host.setDataDirectory(given);
        EXPECT_EQ(host.getDatabasePath(), expected) << given;
    }
    EXPECT_EQ(DesktopHost("/srv/tarnix").getDatabasePath(), "/srv/tarnix/");
}

TEST_F(DesktopHostTest, TextsAreTheirEnglishDefaultsInEitherLanguage)
{
    EXPECT_EQ(host.currentLanguage(), "en");
    host.setCurrentLanguage("ja");
    EXPECT_EQ(host.currentLanguage(), "ja");
    // Asked after the switch to Japanese, so getting the English text back shows that the language
    // does not change it.
    EXPECT_EQ(host.getLocalizeString(69, "Beginner"), "Beginner");
    EXPECT_EQ(host.getLocalizeString(74, ""), "");
}

TEST_F(DesktopHostTest, TheDeviceLanguageIsJapaneseOnlyForAJapaneseLocale)
{
    // The language has to be ja at the start of the locale: jv_ID shares only the first letter,
    // and de_DE.ja has ja only after the dot. The nullopt row runs with the variable unset.
    const std::pair<std::optional<std::string>, int> cases[] = {
        {"ja_JP.UTF-8", kLanguageJapanese}, {"ja", kLanguageJapanese},     {"en_US.UTF-8", kLanguageEnglish},
        {"C", kLanguageEnglish},            {"", kLanguageEnglish},        {std::nullopt, kLanguageEnglish},
        {"jv_ID", kLanguageEnglish},        {"de_DE.ja", kLanguageEnglish},
    };
    for (const auto& [lang, expected] : cases) {
        // Lives for one turn of the loop, so each row starts from the original value.
        ScopedLang scoped(lang);
        EXPECT_EQ(host.getDeviceLanguage(), expected) << lang.value_or("(unset)");
    }
}

TEST_F(DesktopHostTest, AnOpenAlertKeepsWhatAFrontEndNeedsAndIsLogged)
{
    RecordingAlertDelegate delegate;
    EXPECT_FALSE(host.hasOpenAlert());
    host.alertView(&delegate, 4097, "Reset", "Reset all statistics?", "Yes", {"No", "Later"});
    ASSERT_TRUE(host.hasOpenAlert());
    const desktop::OpenAlert& alert = host.openAlert();
    // The alert refers to its delegate by a handle, which is how a delegate that has since been
    // destroyed can be told from a live one.
    EXPECT_EQ(alert.delegateHandle, delegate.alertHandle());
    EXPECT_EQ(alert.tag, 4097);
    EXPECT_EQ(alert.title, "Reset");
    EXPECT_EQ(alert.message, "Reset all statistics?");
    // The separate first button and the list become one row, so an answer's index counts from Yes
    // at 0 to Later at 2.
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Yes", "No", "Later"}));
    EXPECT_TRUE(logged("alert 4097 \"Reset\": \"Reset all statistics?\" [0 Yes | 1 No | 2 Later]"));
    EXPECT_TRUE(delegate.clicks.empty()) << "nothing is answered before the front end answers";
}

TEST_F(DesktopHostTest, AnsweringReportsTheButtonIndexToTheDelegateAndClosesTheAlert)
{
    RecordingAlertDelegate delegate;
    host.alertView(&delegate, 1001, "Exit", "Leave the game?", "Yes", {"No"});
    EXPECT_TRUE(host.answerAlert(1));
    EXPECT_EQ(delegate.clicks, (std::vector<Click>{{1001, 1}}));
    EXPECT_FALSE(host.hasOpenAlert());

    host.alertView(&delegate, 1001, "Exit", "Leave the game?", "Yes", {"No"});
    EXPECT_TRUE(host.answerAlert(0));
    // The delegate keeps its clicks across alerts, so the second answer is added after the first.
    EXPECT_EQ(delegate.clicks, (std::vector<Click>{{1001, 1}, {1001, 0}}));
    EXPECT_FALSE(host.answerAlert(0)) << "no alert is open any more";
}

TEST_F(DesktopHostTest, AButtonTheAlertLacksLeavesItOpenAndUnanswered)
{
    RecordingAlertDelegate delegate;
    host.alertView(&delegate, 4102, "Restart", "Restart the puzzle?", "OK", {});
    // The alert has one button, so only 0 is valid: 1 is just past the end, 7 far past it and -1
    // before the start. A refused answer must leave the alert as it was for the next try.
    for (int index : {1, -1, 7}) {
        EXPECT_FALSE(host.answerAlert(index)) << index;
        EXPECT_TRUE(host.hasOpenAlert()) << index;
    }
    EXPECT_TRUE(delegate.clicks.empty());
    EXPECT_TRUE(logged("alert 4102 has no button 7"));
}

TEST_F(DesktopHostTest, ANewerAlertIsAnsweredBeforeTheOneUnderIt)
{
    RecordingAlertDelegate menu, game;
    // The two alerts get different answers, so a click sent to the wrong delegate would show up in
    // the lists.
    host.alertView(&menu, 1001, "Exit", "Leave?", "Yes", {"No"});
    host.alertView(&game, 4103, "Next", "Go on?", "Yes", {"No"});
    EXPECT_EQ(host.openAlert().tag, 4103);
    EXPECT_TRUE(host.answerAlert(1));
    EXPECT_EQ(host.openAlert().tag, 1001);
    EXPECT_TRUE(host.answerAlert(0));
    EXPECT_EQ(game.clicks, (std::vector<Click>{{4103, 1}}));
    EXPECT_EQ(menu.clicks, (std::vector<Click>{{1001, 0}}));
}

// The delegate answers by opening the next alert, as a confirmation that leads to another does.
TEST_F(DesktopHostTest, ADelegateMayOpenTheNextAlertFromItsAnswer)
{
    // Calls back into the host while answerAlert is still running. Only tag 4104 opens another
    // alert, so the chain stops at 4105.
    struct Chaining : AlertViewDelegate {
        explicit Chaining(DesktopHost& host) : host(host) {}
        void clickedButtonAtIndex(int tag, int index) override
        {
            if (tag == 4104)
                host.alertView(this, 4105, "Sure?", "Really?", "Yes", {"No"});
        }
        DesktopHost& host;
    } chaining(host);
    host.alertView(&chaining, 4104, "Hint", "Use a hint?", "Yes", {"No"});
    EXPECT_TRUE(host.answerAlert(0));
    ASSERT_TRUE(host.hasOpenAlert());
    // The new alert must outlive the closing of the old one: if the host removed its newest alert
    // after telling the delegate, it would drop 4105 and keep 4104.
    EXPECT_EQ(host.openAlert().tag, 4105);
}

TEST_F(DesktopHostTest, AnAlertWhoseDelegateIsGoneOrAbsentClosesWithoutAnAnswer)
{
    auto gone = std::make_unique<RecordingAlertDelegate>();
    host.alertView(gone.get(), 4106, "Undo", "Undo the move?", "Yes", {"No"});
    // The delegate is destroyed while its alert is open, so the host must find out that it is gone
    // before calling it.
    gone.reset();
    // True means that the alert was closed, not that anyone heard the answer.
    EXPECT_TRUE(host.answerAlert(0));
    EXPECT_FALSE(host.hasOpenAlert());

    host.alertView(nullptr, 1, "Note", "Nobody listens", "OK", {});
    // Handle 0 stands for no delegate, and such an alert can still be answered.
    EXPECT_EQ(host.openAlert().delegateHandle, 0);
    EXPECT_TRUE(host.answerAlert(0));
    EXPECT_FALSE(host.hasOpenAlert());
}

TEST_F(DesktopHostTest, AnInterstitialIsALogLine)
{
    host.showInterstitial();
    EXPECT_TRUE(logged("interstitial"));
}
