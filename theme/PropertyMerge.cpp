/*
 * Walks the source's entries and recurses where both sides hold dictionaries: {a: {x: 1, y: 2}}
 * merged with {a: {y: 3}} becomes {a: {x: 1, y: 3}}.
 */
#include "theme/PropertyMerge.h"

void mergeDictionary(engine::PlistValue* target, const engine::PlistValue* source)
{
    if (!target || !source || !target->isDictionary() || !source->isDictionary())
        return;
    engine::PlistValue::Dictionary& entries = target->mutableDictionary();
    for (const auto& [key, value] : source->asDictionary()) {
        auto existing = entries.find(key);
        if (existing != entries.end() && existing->second.isDictionary() && value.isDictionary())
            mergeDictionary(&existing->second, &value);
        else
            entries[key] = value;
    }
}
