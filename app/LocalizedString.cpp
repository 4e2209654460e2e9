/*
 * Pairs the host's translation with the English text that asked for it.
 */
#include "app/LocalizedString.h"

#include "host/HostBridge.h"

localizedString localize(unsigned id, const std::string& defaultText)
{
    return {HostBridge::shared().getLocalizeString(id, defaultText), defaultText};
}
