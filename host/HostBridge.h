#pragma once

#include <string>
#include <vector>

class AlertViewDelegate;

// Platform language codes: the device language the host reports and the one the game selects.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageJapanese = 8;

// The calls the game makes into the application that hosts it: where the databases lie, the texts
// of the selected language, native alerts, interstitial advertisements, and the achievements and
// scores (reached through SocialCenter and MonetizationManager).
//
// Every call has the behaviour of a host that lacks it: strings come back empty, the device
// language is English, a fully reached achievement goes to the shared AchievementKeeper and the
// score totals are the keeper's (0 without one), and the other calls do nothing. An implementation
// overrides the calls its host offers. One host is installed for the whole run with setShared; until then shared() is
// such a host without calls. Main thread only.
class HostBridge {
public:
    HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;
    virtual ~HostBridge() = default;

    // The installed host; it stays owned by whoever installed it. Null installs none.
    static HostBridge& shared();
    static void setShared(HostBridge* host);

    // The directory holding "puzzles.db" and "users.db", with its trailing separator; empty when
    // the host names none.
    virtual std::string getDatabasePath() { return {}; }
    // The text of string `id` in the selected language; `defaultText` is its English text.
    // Spelt as the hosts expect: keep it so (docs/ARCHITECTURE.md).
    virtual std::string getLocalizeString(unsigned id, const std::string& defaultText) { return {}; }
    // "en" or "ja": the language of later lookups.
    virtual void setCurrentLanguage(const std::string& language) {}
    // The language the device is set to, as a platform language code.
    virtual int getDeviceLanguage() { return kLanguageEnglish; }
    // Opens a modal alert. A press is reported to the delegate (which may be null) as
    // clickedButtonAtIndex(tag, index): index 0 for firstButton, 1, 2 ... for otherButtons in order.
    virtual void alertView(AlertViewDelegate* delegate, int tag, const std::string& title,
                           const std::string& message, const std::string& firstButton,
                           const std::vector<std::string>& otherButtons)
    {
    }
    virtual void showInterstitial() {}

    // `percent` of the achievement `identifier` is reached; `showsBanner` asks for the host's banner.
    virtual void updateAchievement(const std::string& identifier, double percent, bool showsBanner);
    virtual void initScores() {}
    // The solved-puzzle count and the time played of a mode (0 Relax, 1 Challenge).
    virtual void setScore(double score, double time, int mode) {}
    virtual double getScore(int mode);
    virtual double getTime(int mode);
};
