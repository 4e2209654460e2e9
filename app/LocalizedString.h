#pragma once

#include <string>

// A text the player sees, in the selected language, with the English text it was asked for by.
// The English text is the key: buttons keep it to be found by their caption, whatever language
// shows. The text is empty when the host has no strings to give.
struct localizedString {
    std::string text;
    std::string key;

    bool operator==(const localizedString&) const = default;
};

// The host's text for string `id` in the selected language, keyed by its English text
// `defaultText`; the text is empty when the host has none to give.
localizedString localize(unsigned id, const std::string& defaultText);
