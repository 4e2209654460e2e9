#pragma once

// The advertisement front: asks the host to show an interstitial when a puzzle has moved in.
class MonetizationManager {
public:
    static MonetizationManager* sharedMonetizationManager();

    MonetizationManager(const MonetizationManager&) = delete;
    MonetizationManager& operator=(const MonetizationManager&) = delete;

    void showInterstitial();

private:
    MonetizationManager() = default;
};
