#pragma once

#include "host/HostBridge.h"

#include <string>
#include <vector>

// A host that names a database directory, reports a device language and keeps every language it
// is told.
class FakeHostBridge : public HostBridge {
public:
    std::string getDatabasePath() override { return databasePath; }
    void setCurrentLanguage(const std::string& language) override { languages.push_back(language); }
    int getDeviceLanguage() override { return deviceLanguage; }

    std::string databasePath;
    int deviceLanguage = kLanguageEnglish;
    std::vector<std::string> languages;
};
