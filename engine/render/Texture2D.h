#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/MappedPicture.h"

#include "engine/base/SdlForward.h"

#include <cstdint>
#include <string>

namespace engine {

// A picture the renderer draws from, with premultiplied alpha. The window renderer keeps it
// as an SDL texture, the software renderer as an ARGB8888 surface. Its size in points is its
// size in pixels divided by the content scale factor in force when it was made.
class Texture2D : public Ref {
public:
    // Copies the surface's pixels (any format; straight alpha).
    static Texture2D* createWithSurface(SDL_Surface* surface);
    // Decodes an image file (PNG, JPEG) from memory.
    static Texture2D* createWithImageData(const void* data, size_t size, const std::string& nameForLog);
    // The decoding alone, safe on any thread: the decoded surface (straight alpha), or null (logged).
    static SDL_Surface* decodeImageData(const void* data, size_t size, const std::string& nameForLog);
    // Takes a decoded surface over and frees it; null when it is null or cannot be given to the renderer.
    static Texture2D* createWithDecodedSurface(SDL_Surface* surface);
    // Pixels premultiplied already, mapped from a file; null when the renderer cannot take them.
    static Texture2D* createWithMappedPicture(MappedPicture* picture);
    // A transparent picture that render textures draw into.
    static Texture2D* createTarget(int pixelsWide, int pixelsHigh);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size getContentSize() const { return contentSize_; }
    Size getContentSizeInPixels() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // Smooth (linear) or crisp (nearest) sampling when scaled.
    void setSmooth(bool smooth);
    bool isSmooth() const { return smooth_; }

    // The renderer's storage: one of the two is set.
    SDL_Texture* sdlTexture() const { return sdlTexture_; }
    SDL_Surface* surface() const { return surface_; }
    void adoptSdlTexture(SDL_Texture* texture, int width, int height);
    void adoptSurface(SDL_Surface* surface);
    // Draws from the picture's own surface, which lives as long as the picture this texture holds.
    void adoptMappedPicture(MappedPicture* picture);
    // Names the present pixels: no other texture, nor this one after its pixels change, has it.
    uint64_t revision() const { return revision_; }
    // The renderer is about to change the pixels (the texture became the target).
    void pixelsChanged();

private:
    Texture2D() = default;
    ~Texture2D() override;
    void setPixelSize(int width, int height);

    SDL_Texture* sdlTexture_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    RefPtr<MappedPicture> mapped_;
    int width_ = 0;
    int height_ = 0;
    Size contentSize_;
    bool smooth_ = true;
    uint64_t revision_ = 0;
};

}  // namespace engine
