/*
 * Forwards interstitial requests from one instance, built on first use, to the shared HostBridge.
 */
#include "host/MonetizationManager.h"

#include "host/HostBridge.h"

MonetizationManager* MonetizationManager::sharedMonetizationManager()
{
    static MonetizationManager instance;
    return &instance;
}

void MonetizationManager::showInterstitial()
{
    HostBridge::shared().showInterstitial();
}
