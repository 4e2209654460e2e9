#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/DecodedPictureStore.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Textures of image files by full path: each file is decoded once, and with a store of decoded
// pictures, a large one once for as long as the file does not change.
class TextureCache {
public:
    // Keeps large decoded pictures in the store from now on; null keeps none.
    void setDecodedPictureStore(std::unique_ptr<DecodedPictureStore> store) { store_ = std::move(store); }
    // Resolves the name through the file lookup; null (logged) when the file is missing or bad.
    Texture2D* addImage(const std::string& name);
    // Adds the images not in the cache yet, decoding them side by side on worker threads (the files
    // are read and the textures made on the calling thread); each is then found by addImage. What
    // cannot be read or decoded is logged and left out.
    void preloadImages(const std::vector<std::string>& names);
    Texture2D* textureForKey(const std::string& name) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops textures that nothing outside the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

private:
    // A picture on its way to a texture: decoded from its file (straight alpha), or the store's.
    struct Picture {
        SDL_Surface* decoded = nullptr;
        RefPtr<MappedPicture> kept;
        bool empty() const { return !decoded && !kept; }
    };
    // The picture of the file: decoded from `data` and kept in the store, or without data, the
    // store's (empty when it has none). Safe on any thread.
    Picture decode(const std::string& name, const std::string& path, const std::vector<uint8_t>* data) const;
    // A texture that takes the picture over; null when it is empty or the renderer cannot take it.
    static Texture2D* textureOf(Picture& picture);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::unique_ptr<DecodedPictureStore> store_;
};

}  // namespace engine
