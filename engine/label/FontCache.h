#pragma once

#include "engine/base/SdlForward.h"

#include <map>
#include <string>
#include <utility>

namespace engine {

// Open TrueType faces by file and pixel size, kept until the process ends.
class FontCache {
public:
    static FontCache& shared();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face of a font file at a pixel size; null (logged once per file and size) when the
    // file cannot be opened.
    TTF_Font* font(const std::string& path, int pixelSize);

private:
    FontCache() = default;
    ~FontCache();

    bool started_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace engine
