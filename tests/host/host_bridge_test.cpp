/*
 * Checks which object answers a host call: the HostBridge installed with setShared, or a stand-by
 * that returns empty or default results. Some calls are made on HostBridge::shared() itself,
 * others through MonetizationManager and SocialCenter, which pass them on to it. Achievements and
 * totals have a second possible receiver, the AchievementKeeper, used while the host offers no
 * service of its own. The test classes record what reaches them, so each test can tell who was
 * called and who was passed over.
 */
#include "host/AchievementKeeper.h"
#include "host/HostBridge.h"
#include "host/MonetizationManager.h"
#include "host/SocialCenter.h"
#include "host/support/RecordingAlertDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Offers only the interstitial.
class InterstitialHost : public HostBridge {
public:
    void showInterstitial() override { ++interstitials; }
    int interstitials = 0;
};

// Offers an achievement service that keeps every report and score, with totals of its own.
class AchievementHost : public HostBridge {
public:
    void updateAchievement(const std::string& identifier, double percent, bool) override
    {
        // The cast drops any fraction, so a report of 50.0 for "x" is kept as "x 50".
        reports.push_back(identifier + " " + std::to_string(static_cast<int>(percent)));
    }
    void setScore(double score, double, int mode) override { reports.push_back("score " + std::to_string(mode)); }
    // These totals start at 40 and 90 where the keeper's start at 1 and 10, so a result shows who
    // answered: the score of mode 1 is 41 here and 2 from the keeper.
    double getScore(int mode) override { return 40 + mode; }
    double getTime(int mode) override { return 90 + mode; }
    std::vector<std::string> reports;
};

// Keeps the achievements reached and reads every mode's totals as mode + 1 and mode + 10.
class Keeper : public AchievementKeeper {
public:
    void achievementReached(const std::string& identifier) override { reached.push_back(identifier); }
    double scoreOf(int mode) override { return mode + 1; }
    double timeOf(int mode) override { return mode + 10; }
    std::vector<std::string> reached;
};

class HostBridgeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The installed objects are locals of the test body and are already destroyed here.
        // Without these resets the next test would call through a dangling pointer.
        HostBridge::setShared(nullptr);
        AchievementKeeper::setShared(nullptr);
    }
};

}  // namespace

TEST_F(HostBridgeTest, WithoutAnInstalledHostEveryCallIsThatOfAHostWithoutIt)
{
    HostBridge& host = HostBridge::shared();
    RecordingAlertDelegate delegate;
    EXPECT_EQ(host.getDatabasePath(), "");
    EXPECT_EQ(host.getLocalizeString(69, "Beginner"), "");
    EXPECT_EQ(host.getDeviceLanguage(), kLanguageEnglish);
    host.setCurrentLanguage("ja");
    host.alertView(&delegate, 1001, "Exit", "Really?", "Yes", {"No"});
    host.showInterstitial();
    EXPECT_TRUE(delegate.clicks.empty());
}

TEST_F(HostBridgeTest, CallsGoToTheInstalledHostUntilItIsTakenAway)
{
    InterstitialHost host;
    HostBridge::setShared(&host);
    EXPECT_EQ(&HostBridge::shared(), &host);
    MonetizationManager::sharedMonetizationManager()->showInterstitial();
    EXPECT_EQ(host.interstitials, 1);
    EXPECT_EQ(HostBridge::shared().getLocalizeString(70, "Intermediate"), "") << "a call the host lacks";

    HostBridge::setShared(nullptr);
    MonetizationManager::sharedMonetizationManager()->showInterstitial();
    // Still 1 after a second request: the call went to the default host and not to the one taken
    // away.
    EXPECT_EQ(host.interstitials, 1);
    EXPECT_NE(&HostBridge::shared(), &host);
}

TEST_F(HostBridgeTest, WithoutAnAchievementServiceTheKeeperHasTheReachedAchievementsAndTheTotals)
{
    EXPECT_EQ(SocialCenter::getScore(1), 0.0) << "no keeper";
    SocialCenter::updateAchievement("com.vantorel.tarnix.novice", 100.0, true);

    Keeper keeper;
    AchievementKeeper::setShared(&keeper);
    SocialCenter::initScores();
    // At 50 percent the achievement is not reached, so the keeper must not hear of it; the report
    // at 100 percent below is the one it records.
    SocialCenter::updateAchievement("com.vantorel.tarnix.novice", 50.0, true);
    SocialCenter::updateAchievement("com.vantorel.tarnix.first_time", 100.0, false);
    SocialCenter::setScore(7, 8, 0);
    EXPECT_EQ(keeper.reached, std::vector<std::string>{"com.vantorel.tarnix.first_time"}) << "only what is reached";
    // The keeper derives its totals from the mode alone, so mode 0 scores 0 + 1 and mode 1 has the
    // time 1 + 10, whatever setScore was given.
    EXPECT_EQ(SocialCenter::getScore(0), 1.0);
    EXPECT_EQ(SocialCenter::getTime(1), 11.0);
}

TEST_F(HostBridgeTest, AHostWithAnAchievementServiceGetsEveryReportInsteadOfTheKeeper)
{
    Keeper keeper;
    AchievementKeeper::setShared(&keeper);
    AchievementHost host;
    HostBridge::setShared(&host);
    SocialCenter::updateAchievement("com.vantorel.tarnix.novice", 50.0, true);
    SocialCenter::updateAchievement("com.vantorel.tarnix.first_time", 100.0, false);
    SocialCenter::setScore(7, 8, 1);
    // Unlike the keeper, the host also gets the unfinished 50 percent. The last entry ends in the
    // mode, 1, not in the score of 7.
    EXPECT_EQ(host.reports, (std::vector<std::string>{"com.vantorel.tarnix.novice 50",
                                                      "com.vantorel.tarnix.first_time 100", "score 1"}));
    EXPECT_TRUE(keeper.reached.empty());
    EXPECT_EQ(SocialCenter::getScore(1), 41.0);
    EXPECT_EQ(SocialCenter::getTime(0), 90.0);
}
