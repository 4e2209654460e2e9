/*
 * Turns font names into file paths through an alias table, the resource lookup and a default face.
 * The public lookups start with loadIfStale, so a change of resource root or search paths drops
 * the table and the remembered answers before they are used. pathForFont then asks resolveUnlogged
 * and, when that finds nothing, falls back to defaultFontPath and logs.
 */
#include "engine/label/FontCatalog.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace engine {

namespace {
constexpr const char* kAliasTable = "fonts/aliases.plist";
constexpr const char* kFontFolder = "fonts/";

// " (missing file fonts/<file>)" for the log line of a font file that is not there; empty when no
// file was named.
std::string missingFile(const std::string& file)
{
    return file.empty() ? std::string() : " (missing file " + std::string(kFontFolder) + file + ")";
}
}  // namespace

FontCatalog& FontCatalog::shared()
{
    static FontCatalog catalog;
    return catalog;
}

void FontCatalog::loadIfStale()
{
    FileUtils& files = FileUtils::shared();
    if (loaded_ && loadedRoot_ == files.resourceRoot() && loadedSearchPaths_ == files.searchPaths())
        return;
    // Set before the table is looked for, so a missing table is not searched for again until the
    // root or the paths change.
    loaded_ = true;
    loadedRoot_ = files.resourceRoot();
    loadedSearchPaths_ = files.searchPaths();
    aliases_.clear();
    resolved_.clear();
    defaultFile_.clear();
    if (findResource(kAliasTable).empty()) {
        log("FontCatalog: no alias table %s; every font is looked up by its own name", kAliasTable);
        return;
    }
    PlistValue table = readDictionary(kAliasTable);
    defaultFile_ = table.stringForKey("default");
    // Entries whose value is not a string are skipped; their names then resolve as if they had no
    // alias.
    if (const PlistValue* aliases = table.find("aliases"))
        for (const auto& [name, file] : aliases->asDictionary())
            if (file.isString())
                aliases_[name] = file.asString();
}

std::string FontCatalog::findResource(const std::string& name)
{
    FileUtils& files = FileUtils::shared();
    // A missing file is an ordinary answer here, so the notification is off for the lookup and
    // then put back as it was.
    bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    std::string path = files.fullPathForFilename(name);
    files.setPopupNotify(notify);
    return files.isFileExist(path) ? path : std::string();
}

std::string FontCatalog::resolveUnlogged(const std::string& fontName)
{
    // An alias decides alone: if its file is missing the result is empty and the caller turns to
    // the default face; the name itself is not tried as a file.
    if (auto alias = aliases_.find(fontName); alias != aliases_.end())
        return findResource(kFontFolder + alias->second);
    if (fontName.empty())
        return {};
    std::string path = findResource(fontName);
    return path.empty() ? findResource(kFontFolder + fontName) : path;
}

std::string FontCatalog::defaultFontPath()
{
    loadIfStale();
    return defaultFile_.empty() ? std::string() : findResource(kFontFolder + defaultFile_);
}

std::string FontCatalog::pathForFont(const std::string& fontName)
{
    loadIfStale();
    if (auto known = resolved_.find(fontName); known != resolved_.end())
        return known->second;
    std::string path = resolveUnlogged(fontName);
    if (path.empty()) {
        // Logged once: the answer is remembered until the table is read again.
        auto alias = aliases_.find(fontName);
        std::string wanted = missingFile(alias == aliases_.end() ? std::string() : alias->second);
        path = defaultFontPath();
        if (path.empty())
            log("FontCatalog: no font '%s'%s and no default face%s; the text is not drawn", fontName.c_str(),
                wanted.c_str(), missingFile(defaultFile_).c_str());
        else
            log("FontCatalog: no font '%s'%s; using the default face", fontName.c_str(), wanted.c_str());
    }
    // The default face's path, or an empty one, is stored just like a real match.
    resolved_[fontName] = path;
    return path;
}

}  // namespace engine
