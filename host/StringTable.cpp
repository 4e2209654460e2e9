/*
 * Flattens a two-level property list into one map keyed by id and English text, then answers
 * lookups from it. A bad entry costs only itself: loading logs it and goes on.
 */
#include "host/StringTable.h"

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

#include <charconv>
#include <optional>

namespace {

std::optional<unsigned> parseId(const std::string& text)
{
    unsigned id = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, id);
    // from_chars accepts no leading space or sign and stops at the first non-digit, so requiring
    // it to reach the end rejects "12a" as well.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return id;
}

}  // namespace

StringTable StringTable::load(const std::string& name)
{
    StringTable table;
    engine::PlistValue root = engine::readDictionary(name);
    for (const auto& [idText, texts] : root.asDictionary()) {
        std::optional<unsigned> id = parseId(idText);
        if (!id || !texts.isDictionary()) {
            engine::log("%s: entry '%s' is not a string id with a dictionary of texts; skipped", name.c_str(),
                        idText.c_str());
            continue;
        }
        for (const auto& [english, translated] : texts.asDictionary()) {
            if (!translated.isString()) {
                engine::log("%s: text '%s' of id %u is not a string; skipped", name.c_str(), english.c_str(), *id);
                continue;
            }
            // emplace keeps a text already present: if "7" and "07" share an English text, the
            // first one visited wins.
            table.texts_.emplace(std::make_pair(*id, english), translated.asString());
        }
    }
    return table;
}

const std::string* StringTable::find(unsigned id, const std::string& english) const
{
    auto found = texts_.find(std::make_pair(id, english));
    // The pointer refers into the map, so it must not outlive the table.
    return found == texts_.end() ? nullptr : &found->second;
}
