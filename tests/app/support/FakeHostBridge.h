#pragma once

#include "host/HostBridge.h"

#include <string>
#include <vector>

// A host that names a database directory, reports a device language and keeps every language it
// is told and the title and message of every alert it is asked to open.
class FakeHostBridge : public HostBridge {
public:
    struct Alert {
        std::string title;
        std::string message;
    };

    std::string getDatabasePath() override { return databasePath; }
    void alertView(AlertViewDelegate*, int, const std::string& title, const std::string& message, const std::string&,
                   const std::vector<std::string>&) override
    {
        alerts.push_back({title, message});
    }
    void setCurrentLanguage(const std::string& language) override { languages.push_back(language); }
    int getDeviceLanguage() override { return deviceLanguage; }

    std::string databasePath;
    int deviceLanguage = kLanguageEnglish;
    std::vector<std::string> languages;
    std::vector<Alert> alerts;
};
