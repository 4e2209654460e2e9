#include "host/HostBridge.h"

namespace {

HostBridge*& installedHost()
{
    static HostBridge* host = nullptr;
    return host;
}

}  // namespace

HostBridge& HostBridge::shared()
{
    static HostBridge withoutCalls;
    HostBridge* host = installedHost();
    return host ? *host : withoutCalls;
}

void HostBridge::setShared(HostBridge* host)
{
    installedHost() = host;
}
