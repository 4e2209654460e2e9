#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Which font file a font name asked for by the game draws with.
//
// The alias table "fonts/aliases.plist" (read through the file lookup) is a dictionary with
// "aliases", a dictionary from asked-for names to file names in "fonts/", and "default", the
// file of the default face. A name resolves to its alias; a name without one to a resource of
// that name (as it stands, then in "fonts/"); anything else to the default face, logged once
// per name. The table is read again when the resource root or the search paths change.
class FontCatalog {
public:
    static FontCatalog& shared();

    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    // The full path of the file to draw the font with; empty when not even the default face
    // can be found.
    std::string pathForFont(const std::string& fontName);
    // The full path of the default face; empty when it is missing.
    std::string defaultFontPath();

private:
    FontCatalog() = default;
    void loadIfStale();
    std::string resolveUnlogged(const std::string& fontName);
    static std::string findResource(const std::string& name);

    std::string loadedRoot_;
    std::vector<std::string> loadedSearchPaths_;
    bool loaded_ = false;
    std::map<std::string, std::string> aliases_;
    std::string defaultFile_;
    std::map<std::string, std::string> resolved_;
};

}  // namespace engine
