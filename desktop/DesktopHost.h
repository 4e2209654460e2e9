#pragma once

#include "host/StringTable.h"
#include "desktop/alert/AlertStage.h"
#include "engine/base/RefPtr.h"
#include "engine/keys/InputFront.h"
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

// The desktop's host: the databases live in the data directory, texts are the English defaults
// unless Japanese is selected and the Japanese table has the text, and alerts wait until they are
// answered. Alerts stack: a newer one is answered before an older one. Once alerts are shown, each
// open alert is drawn as an overlay above the running scene and answered by a tap on its button;
// the headless script's `alert INDEX` answers the newest one either way. Main thread only.
class DesktopHost : public HostBridge, public engine::InputFront {
public:
    DesktopHost() = default;
    explicit DesktopHost(const std::string& dataDirectory) { setDataDirectory(dataDirectory); }
    ~DesktopHost() override;

    // Kept with a trailing '/', unless empty.
    void setDataDirectory(const std::string& directory);
    const std::string& dataDirectory() const { return dataDirectory_; }

    // The translations used while Japanese is selected; none until set.
    void setJapaneseStrings(StringTable table) { japanese_ = std::move(table); }

    std::string getDatabasePath() override { return dataDirectory_; }
    // The Japanese text while "ja" is selected and the table has one; otherwise `defaultText`.
    std::string getLocalizeString(unsigned id, const std::string& defaultText) override;
    void setCurrentLanguage(const std::string& language) override;
    const std::string& currentLanguage() const { return language_; }
    // From $LANG: Japanese when it starts with "ja", otherwise English.
    int getDeviceLanguage() override;
    void alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::vector<std::string>& otherButtons) override;
    void showInterstitial() override;

    // On: every open alert, and each one opened later, is drawn above the running scene (the
    // director must have a backend). Off takes the overlays off the screen; the alerts stay open.
    void setShowsAlerts(bool shows);
    bool hasOpenAlert() const { return !alerts_.empty(); }
    // The alert on top; call only while hasOpenAlert().
    const OpenAlert& openAlert() const { return alerts_.back(); }
    // The overlay of the alert on top, or null when it is not drawn.
    AlertOverlay* openAlertOverlay() const { return overlays_.empty() ? nullptr : overlays_.back().get(); }
    // The open alert takes every key (its overlay, when drawn); it closes by an answer alone.
    bool hasOverlay() const override { return hasOpenAlert(); }
    void overlayKeyPressed(const engine::KeyPress& press) override;
    // Closes the alert on top and reports button `index` to its delegate. False, with the alert
    // left open, when no alert is open or it has no such button.
    bool answerAlert(int index);

private:
    engine::RefPtr<AlertOverlay> makeOverlay(const OpenAlert& alert);

    std::string dataDirectory_;
    std::string language_ = "en";
    StringTable japanese_;
    std::vector<OpenAlert> alerts_;
    // One entry per open alert, null where it is not drawn.
    std::vector<engine::RefPtr<AlertOverlay>> overlays_;
    engine::RefPtr<AlertStage> stage_;
};

}  // namespace desktop
