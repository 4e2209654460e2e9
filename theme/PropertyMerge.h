#pragma once

#include "engine/platform/PropertyList.h"

// Merges the dictionary `source` into the dictionary `target`, key by key: where both hold a
// dictionary under a key the two are merged the same way, otherwise the source's value replaces
// the target's (a string may replace a dictionary and the other way round). Keys the source lacks
// keep their values. Nothing happens when either is null or not a dictionary.
void mergeDictionary(engine::PlistValue* target, const engine::PlistValue* source);
