#pragma once

#include "engine/keys/InputFront.h"
#include "host/HostBridge.h"
#include "host/StringTable.h"

#include <string>
#include <vector>

namespace web {

// The page's host: the databases live in the data directory, texts are the English defaults
// unless Japanese is selected and the Japanese table has the text, the device language is the
// browser's, and alerts are shown by the page, above the canvas, until a button answers them.
// Alerts stack: a newer one is answered before an older one. Main thread only.
class WebHost : public HostBridge, public engine::InputFront {
public:
    // Kept with a trailing '/'.
    void setDataDirectory(const std::string& directory);
    void setJapaneseStrings(StringTable table) { japanese_ = std::move(table); }

    std::string getDatabasePath() override { return dataDirectory_; }
    std::string getLocalizeString(unsigned id, const std::string& defaultText) override;
    void setCurrentLanguage(const std::string& language) override;
    int getDeviceLanguage() override;
    void alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::vector<std::string>& otherButtons) override;
    void showInterstitial() override;

    bool hasOpenAlert() const { return !alerts_.empty(); }
    // The page's alert hears the keyboard itself; of what reaches the game meanwhile (a gamepad),
    // the back key answers with the last button, the choice that changes nothing.
    bool hasOverlay() const override { return hasOpenAlert(); }
    void overlayKeyPressed(const engine::KeyPress& press) override;
    // Closes the alert on top, reports button `index` to its delegate, and shows the alert under
    // it, if any. False, with the alert left open, when none is open or it has no such button.
    bool answerAlert(int index);

private:
    struct Alert {
        int delegateHandle = 0;  // 0: nobody hears the answer
        int tag = 0;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;  // index = answer
    };
    void showTopAlert() const;

    std::string dataDirectory_;
    std::string language_ = "en";
    StringTable japanese_;
    std::vector<Alert> alerts_;
};

}  // namespace web
