#include "host/HostBridge.h"
#include "host/MonetizationManager.h"
#include "host/support/RecordingAlertDelegate.h"

#include <gtest/gtest.h>

namespace {

// Offers only the interstitial.
class InterstitialHost : public HostBridge {
public:
    void showInterstitial() override { ++interstitials; }
    int interstitials = 0;
};

class HostBridgeTest : public ::testing::Test {
protected:
    void TearDown() override { HostBridge::setShared(nullptr); }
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
    EXPECT_EQ(host.interstitials, 1);
    EXPECT_NE(&HostBridge::shared(), &host);
}
