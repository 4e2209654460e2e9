#pragma once

#include "app/LocalizedString.h"

// The game's name as the configured theme gives it, after its mascot ("Pombi in Tarnix",
// "Lumetta in Tarnix", "Rosabel in Tarnix"): a localized text. Themes without a mascot of their own
// and a missing configuration take Pombi's.
localizedString productTitle();
