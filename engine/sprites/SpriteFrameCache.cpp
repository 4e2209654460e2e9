/*
 * Loads sheets of sprite frames and hands the frames out by name. Loading reads the property list,
 * takes the picture from the director's texture cache and checks each rectangle against it before
 * a frame is stored. One map holds the frames, the other the names each sheet brought, so that a
 * sheet can be unloaded as a whole. Names are shared by the sheets: a frame stored later under the
 * same name replaces the earlier one. Preloading stores no frames and helps only when it runs
 * before the sheets are added.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include "engine/base/DecimalText.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A missing key, a value that is not text and text that does not parse all give the fallback, so
// callers choose it to suit the check that follows.
float number(const PlistValue& dict, const char* key, float fallback)
{
    const PlistValue* value = dict.find(key);
    if (!value || !value->isString())
        return fallback;
    return parseDecimal(value->asString()).value_or(fallback);
}

// The largest placeholder side: a damaged sheet file cannot ask for an unbounded picture.
constexpr int kMaxPlaceholderSide = 4096;

// A plain translucent grey picture wide and high enough for every frame of the sheet, standing in
// for a picture that cannot be read: its sprites keep their sizes and places, and stay visible.
Texture2D* placeholderPicture(const PlistValue& frames)
{
    // Starts at 1 so that even a sheet with no frames gives a valid surface. Frames at x 100, w 50
    // and x 20, w 60 give a width of 150.
    float width = 1, height = 1;
    for (const auto& [name, entry] : frames.asDictionary()) {
        width = std::max(width, number(entry, "x", 0) + number(entry, "w", 0));
        height = std::max(height, number(entry, "y", 0) + number(entry, "h", 0));
    }
    // The limit is applied before the cast, because converting a float beyond the range of int is
    // undefined. Rounding up keeps a fractional edge inside: 100.5 becomes 101.
    int pixelsWide = static_cast<int>(std::ceil(std::min(width, float(kMaxPlaceholderSide))));
    int pixelsHigh = static_cast<int>(std::ceil(std::min(height, float(kMaxPlaceholderSide))));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 128, 128, 128, 96));
    Texture2D* texture = Texture2D::createWithSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Keeps the slash so that a file name can be appended directly: "ui/a.plist" gives "ui/", and a
// bare "a.plist" gives an empty folder.
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile)
{
    std::optional<PlistValue> sheet = readPropertyList(sheetFile);
    if (!sheet || !sheet->isDictionary()) {
        log("SpriteFrameCache: cannot read sheet '%s'", sheetFile.c_str());
        return false;
    }
    std::string textureName = sheet->stringForKey("texture");
    const PlistValue* frames = sheet->find("frames");
    if (textureName.empty() || !frames || !frames->isDictionary()) {
        log("SpriteFrameCache: sheet '%s' has no texture or no frames", sheetFile.c_str());
        return false;
    }
    Texture2D* texture = Director::shared()->getTextureCache().addImage(folderOf(sheetFile) + textureName);
    // Remembered here because the placeholder replaces the null texture below, while the result
    // must still report the missing picture.
    bool pictureRead = texture != nullptr;
    if (!pictureRead) {
        log("SpriteFrameCache: picture of sheet '%s' is missing; its frames are drawn as plain boxes",
            sheetFile.c_str());
        texture = placeholderPicture(*frames);
        if (!texture)
            return false;
    }
    std::set<std::string>& names = framesOfSheet_[sheetFile];
    for (const auto& [name, entry] : frames->asDictionary()) {
        // A missing x or y becomes -1 and a missing w or h becomes 0, so the check below also
        // rejects incomplete entries. In a picture 100 wide, x 90 with w 20 ends at 110 and is
        // skipped.
        Rect rect(number(entry, "x", -1), number(entry, "y", -1), number(entry, "w", 0), number(entry, "h", 0));
        if (rect.minX() < 0 || rect.minY() < 0 || rect.size.width <= 0 || rect.size.height <= 0 ||
            rect.maxX() > texture->pixelsWide() || rect.maxY() > texture->pixelsHigh()) {
            log("SpriteFrameCache: frame '%s' of '%s' lies outside its picture; skipped", name.c_str(), sheetFile.c_str());
            continue;
        }
        Point offset(number(entry, "ox", 0), number(entry, "oy", 0));
        // Without the optional keys the frame counts as untrimmed: no offset, and the rectangle's
        // own size as the original.
        Size original(number(entry, "sw", rect.size.width), number(entry, "sh", rect.size.height));
        if (SpriteFrame* frame = SpriteFrame::create(texture, rect, offset, original)) {
            frames_[name] = frame;
            names.insert(name);
        }
    }
    return pictureRead;
}

void SpriteFrameCache::preloadPicturesOfSheets(const std::vector<std::string>& sheetFiles)
{
    std::vector<std::string> pictures;
    for (const std::string& sheetFile : sheetFiles) {
        // The path is built just as in addSpriteFramesWithFile, so that both ask the texture cache
        // for the same name. Unreadable sheets are passed over without a log line here.
        std::optional<PlistValue> sheet = readPropertyList(sheetFile);
        std::string textureName = sheet && sheet->isDictionary() ? sheet->stringForKey("texture") : std::string();
        if (!textureName.empty())
            pictures.push_back(folderOf(sheetFile) + textureName);
    }
    Director::shared()->getTextureCache().preloadImages(pictures);
}

// Drops the names recorded for the sheet; a sheet that was never loaded is ignored. The texture
// cache is not touched.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile)
{
    auto it = framesOfSheet_.find(sheetFile);
    if (it == framesOfSheet_.end())
        return;
    for (const std::string& name : it->second)
        frames_.erase(name);
    framesOfSheet_.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // Null is ignored, so a name in the map has a frame. The name is recorded under no sheet.
    if (frame)
        frames_[name] = frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    // A sheet's name set may still list the name; erasing it again when the sheet is unloaded does
    // nothing.
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    framesOfSheet_.clear();
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: frame '%s' not found", name.c_str());
        return nullptr;
    }
    // The cache keeps its own reference, so a caller that needs the frame after it is removed must
    // hold one too.
    return it->second.get();
}

}  // namespace engine
