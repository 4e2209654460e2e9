#pragma once

#include "puzzle/CustomPosition.h"

#include <functional>
#include <string>

// Gives the text of string `id` in the player's language; `english` is its English text.
using TextLookup = std::function<std::string(unsigned id, const std::string& english)>;

// The sentence that tells a player what keeps a position from being played, in the language
// `lookup` gives; rows and columns are counted from 1 at the top-left, as the player sees them.
// Empty for a playable position.
std::string customPositionFaultText(const CustomPosition& position, const TextLookup& lookup);

// The title of the alert that shows such a sentence.
std::string customPositionFaultTitle(const TextLookup& lookup);
