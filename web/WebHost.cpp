/*
 * Serves the game's host requests from the page, with alerts as the main part. Open alerts form a
 * stack whose last entry is the one the page shows. Answers from the page and from the back key
 * both end in answerAlert, which removes the top entry, brings the page up to date and then tells
 * the delegate.
 */
#include "web/WebHost.h"

#include "engine/base/Log.h"
#include "host/AlertViewDelegate.h"

#include <emscripten.h>

#include <string_view>

namespace web {

namespace {

// The page draws the alert from its texts; an answer comes back through tarnix_web_alert_answered.
EM_JS(void, showPageAlert, (const char* title, const char* message, const char* const* buttons, int count), {
    const texts = [];
    for (let i = 0; i < count; ++i)
        texts.push(UTF8ToString(HEAPU32[(buttons >> 2) + i]));
    if (Module.tarnixShowAlert)
        Module.tarnixShowAlert(UTF8ToString(title), UTF8ToString(message), texts);
});

EM_JS(void, hidePageAlert, (), {
    if (Module.tarnixHideAlert)
        Module.tarnixHideAlert();
});

// Looks at the browser's first preferred language only, so "ja-JP" counts as Japanese, while
// Japanese in second place does not.
EM_JS(int, browserPrefersJapanese, (), {
    const language = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return language.toLowerCase().startsWith('ja') ? 1 : 0;
});

}  // namespace

void WebHost::setDataDirectory(const std::string& directory)
{
    dataDirectory_ = directory;
    // File names can then be appended directly. An empty directory becomes "/".
    if (dataDirectory_.empty() || dataDirectory_.back() != '/')
        dataDirectory_ += '/';
}

std::string WebHost::getLocalizeString(unsigned id, const std::string& defaultText)
{
    if (language_ == "ja")
        if (const std::string* text = japanese_.find(id, defaultText))
            return *text;
    // Reached for any other language, and for a Japanese text the table lacks.
    return defaultText;
}

void WebHost::setCurrentLanguage(const std::string& language)
{
    language_ = language;
    engine::log("Host: language %s", language.c_str());
}

int WebHost::getDeviceLanguage()
{
    return browserPrefersJapanese() ? kLanguageJapanese : kLanguageEnglish;
}

void WebHost::alertView(AlertViewDelegate* delegate, int tag, const std::string& title, const std::string& message,
                        const std::string& firstButton, const std::vector<std::string>& otherButtons)
{
    // Holds the delegate's handle instead of its address, as the answer may come much later. The
    // first button has index 0 and the others follow from 1.
    Alert alert{delegate ? delegate->alertHandle() : 0, tag, title, message, {firstButton}};
    alert.buttons.insert(alert.buttons.end(), otherButtons.begin(), otherButtons.end());
    engine::log("Host: alert %d \"%s\": \"%s\" (%zu buttons)", tag, title.c_str(), message.c_str(),
                alert.buttons.size());
    alerts_.push_back(std::move(alert));
    showTopAlert();
}

void WebHost::showInterstitial()
{
    engine::log("Host: interstitial advertisement");
}

void WebHost::overlayKeyPressed(const engine::KeyPress& press)
{
    // Key repeats are ignored, so holding the key does not close a whole stack. With three buttons
    // it answers 2, with a single one 0.
    if (press.key == engine::Key::Back && !press.repeat && !alerts_.empty())
        answerAlert(static_cast<int>(alerts_.back().buttons.size()) - 1);
}

bool WebHost::answerAlert(int index)
{
    if (alerts_.empty())
        return false;
    // The index comes from outside, so it is checked before it picks a button.
    if (index < 0 || static_cast<size_t>(index) >= alerts_.back().buttons.size()) {
        engine::log("Host: alert %d has no button %d", alerts_.back().tag, index);
        return false;
    }
    // Taken off the stack first, since its texts and handle are still needed below.
    Alert answered = std::move(alerts_.back());
    alerts_.pop_back();
    engine::log("Host: alert %d answered with %d \"%s\"", answered.tag, index, answered.buttons[index].c_str());
    if (alerts_.empty())
        hidePageAlert();
    else
        showTopAlert();
    // Comes last, with the stack and the page already up to date, so an alert the delegate opens
    // in reply simply becomes the new top.
    AlertViewDelegate::deliverClick(answered.delegateHandle, answered.tag, index);
    return true;
}

// Needs at least one open alert.
void WebHost::showTopAlert() const
{
    const Alert& top = alerts_.back();
    std::vector<const char*> buttons;
    for (const std::string& button : top.buttons)
        buttons.push_back(button.c_str());
    // The pointers belong to the top alert's strings and need to last only for this call, as the
    // script copies the texts.
    showPageAlert(top.title.c_str(), top.message.c_str(), buttons.data(), static_cast<int>(buttons.size()));
}

}  // namespace web
