/*
 * Answers what the game asks of its platform: texts, language, the database path and alerts. Open
 * alerts form a stack in alerts_, and overlays_ runs beside it with an entry at the same index,
 * null where nothing is drawn; each push and pop must be made on both. A tap on an overlay, a key
 * press passed on to it and the script's command all end in answerAlert, which closes the newest
 * alert and reports to its delegate. The stage exists just while alerts are shown and serves as
 * the flag for that.
 */
#include "desktop/DesktopHost.h"

#include "engine/base/Log.h"
#include "host/AlertViewDelegate.h"

#include <cstdlib>
#include <string_view>

namespace desktop {

namespace {

// The faces the game's own small print uses, by language.
constexpr const char* kAlertFont = "DroidSans-Bold.ttf";
constexpr const char* kJapaneseAlertFont = "mplus-1c-bold.ttf";

}  // namespace

// The overlays' press handlers hold a pointer to this host, so the host lets go of its stage and
// overlays before its members are destroyed.
DesktopHost::~DesktopHost()
{
    setShowsAlerts(false);
}

void DesktopHost::setDataDirectory(const std::string& directory)
{
    dataDirectory_ = directory;
    if (!dataDirectory_.empty() && dataDirectory_.back() != '/')
        dataDirectory_ += '/';
}

std::string DesktopHost::getLocalizeString(unsigned id, const std::string& defaultText)
{
    if (language_ == "ja")
        if (const std::string* text = japanese_.find(id, defaultText))
            return *text;
    return defaultText;
}

void DesktopHost::setCurrentLanguage(const std::string& language)
{
    language_ = language;
    engine::log("Host: language %s", language.c_str());
}

int DesktopHost::getDeviceLanguage()
{
    const char* lang = std::getenv("LANG");
    return lang && std::string_view(lang).starts_with("ja") ? kLanguageJapanese : kLanguageEnglish;
}

void DesktopHost::alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                            const std::string& firstButton, const std::vector<std::string>& otherButtons)
{
    // The alert keeps a handle instead of the delegate's pointer, as the answer may come much
    // later; 0 stands for no delegate.
    OpenAlert alert{delegate ? delegate->alertHandle() : 0, tag, title, message, {firstButton}};
    alert.buttons.insert(alert.buttons.end(), otherButtons.begin(), otherButtons.end());
    std::string buttons;
    for (size_t i = 0; i < alert.buttons.size(); ++i)
        buttons += (i ? " | " : "") + std::to_string(i) + " " + alert.buttons[i];
    engine::log("Host: alert %d \"%s\": \"%s\" [%s]", tag, title.c_str(), message.c_str(), buttons.c_str());
    // An entry is added even when nothing is drawn, to keep the indexes in step. This has to come
    // before the next line, which moves the alert's texts away.
    overlays_.push_back(stage_ ? makeOverlay(alert) : engine::RefPtr<AlertOverlay>());
    alerts_.push_back(std::move(alert));
}

void DesktopHost::showInterstitial()
{
    engine::log("Host: interstitial advertisement");
}

void DesktopHost::setShowsAlerts(bool shows)
{
    if (shows == static_cast<bool>(stage_))
        return;
    if (!shows) {
        stage_.reset();
        // The entries are set to null but not removed, since the alerts stay open and are given
        // new overlays when showing is turned on again.
        for (engine::RefPtr<AlertOverlay>& overlay : overlays_)
            overlay.reset();
        return;
    }
    stage_ = AlertStage::create();
    // Goes from the oldest to the newest, the same order in which the alerts were opened, so the
    // newest is pushed last.
    for (size_t i = 0; i < alerts_.size(); ++i)
        overlays_[i] = makeOverlay(alerts_[i]);
}

engine::RefPtr<AlertOverlay> DesktopHost::makeOverlay(const OpenAlert& alert)
{
    engine::RefPtr<AlertOverlay> overlay =
        AlertOverlay::create(alert.title, alert.message, alert.buttons,
                             language_ == "ja" ? kJapaneseAlertFont : kAlertFont,
                             [this](AlertOverlay* pressed, int index) {
                                 // Only the newest alert may be answered, so a press on an overlay
                                 // that is no longer the last one is ignored.
                                 if (pressed == openAlertOverlay())
                                     answerAlert(index);
                             });
    if (!overlay)
        engine::log("Host: alert %d cannot be drawn; answer it with the script's alert command", alert.tag);
    stage_->push(overlay.get());
    return overlay;
}

void DesktopHost::overlayKeyPressed(const engine::KeyPress& press)
{
    if (AlertOverlay* overlay = openAlertOverlay())
        overlay->keyPressed(press);
}

bool DesktopHost::answerAlert(int index)
{
    if (alerts_.empty())
        return false;
    if (index < 0 || static_cast<size_t>(index) >= alerts_.back().buttons.size()) {
        engine::log("Host: alert %d has no button %d", alerts_.back().tag, index);
        return false;
    }
    // The alert is taken off both stacks before its delegate hears the answer, so a delegate that
    // opens another alert in reply adds it to stacks that no longer hold this one.
    OpenAlert answered = std::move(alerts_.back());
    alerts_.pop_back();
    if (stage_)
        stage_->remove(overlays_.back().get());
    overlays_.pop_back();
    engine::log("Host: alert %d answered with %d \"%s\"", answered.tag, index, answered.buttons[index].c_str());
    AlertViewDelegate::deliverClick(answered.delegateHandle, answered.tag, index);
    return true;
}

}  // namespace desktop
