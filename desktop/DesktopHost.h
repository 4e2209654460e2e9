#pragma once

#include "host/HostBridge.h"

#include <string>
#include <vector>

namespace desktop {

// An alert waiting for its answer: who hears it, and everything a front end needs to draw it.
struct OpenAlert {
    int delegateHandle = 0;  // 0: nobody hears the answer
    int tag = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // the first button, then the others; index = answer
};

// The desktop's host: the databases live in the data directory, texts are the English defaults,
// and alerts wait until a front end answers them (the window draws them, the headless script's
// `alert INDEX` answers them). Alerts stack: a newer one is answered before an older one.
// Main thread only.
class DesktopHost : public HostBridge {
public:
    DesktopHost() = default;
    explicit DesktopHost(const std::string& dataDirectory) { setDataDirectory(dataDirectory); }

    // Kept with a trailing '/', unless empty.
    void setDataDirectory(const std::string& directory);
    const std::string& dataDirectory() const { return dataDirectory_; }

    std::string getDatabasePath() override { return dataDirectory_; }
    std::string getLocalizeString(unsigned id, const std::string& defaultText) override { return defaultText; }
    void setCurrentLanguage(const std::string& language) override;
    const std::string& currentLanguage() const { return language_; }
    // From $LANG: Japanese when it starts with "ja", otherwise English.
    int getDeviceLanguage() override;
    void alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::vector<std::string>& otherButtons) override;
    void showInterstitial() override;

    bool hasOpenAlert() const { return !alerts_.empty(); }
    // The alert on top; call only while hasOpenAlert().
    const OpenAlert& openAlert() const { return alerts_.back(); }
    // Closes the alert on top and reports button `index` to its delegate. False, with the alert
    // left open, when no alert is open or it has no such button.
    bool answerAlert(int index);

private:
    std::string dataDirectory_;
    std::string language_ = "en";
    std::vector<OpenAlert> alerts_;
};

}  // namespace desktop
