/*
 * Turns image file names into shared textures, kept in one map by resolved full path. A miss goes
 * first to the store of decoded pictures, if one is set; failing that, the file is read and
 * decoded, and the result is handed to the store. Both addImage and preloadImages take a Picture
 * from decode, pass it to textureOf and put the texture in the map. Preloading spreads the
 * decoding over threads, while file reads, texture creation and map changes stay on the calling
 * thread.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

TextureCache::Picture TextureCache::decode(const std::string& name, const std::string& path,
                                           const std::vector<uint8_t>* data) const
{
    // Without data this only asks the store, so an empty Picture tells the caller to read the file
    // and call again with its bytes.
    if (!data)
        return {nullptr, store_ ? store_->load(path) : nullptr};
    SDL_Surface* surface = Texture2D::decodeImageData(data->data(), data->size(), name);
    if (store_ && surface)
        store_->save(path, surface);
    return {surface, nullptr};
}

Texture2D* TextureCache::textureOf(Picture& picture)
{
    if (picture.kept)
        return Texture2D::createWithMappedPicture(picture.kept);
    // Picture has no destructor that frees the surface; exchanging the pointer for null hands it
    // over just once.
    return Texture2D::createWithDecodedSurface(std::exchange(picture.decoded, nullptr));
}

void TextureCache::preloadImages(const std::vector<std::string>& names)
{
    struct Pending {
        std::string name;
        std::string path;
        std::optional<std::vector<uint8_t>> data;
        Picture picture;
    };
    FileUtils& files = FileUtils::shared();
    std::vector<Pending> pending;
    for (const std::string& name : names) {
        std::string path = files.fullPathForFilename(name);
        if (textures_.contains(path))
            continue;
        // A picture the store holds is read by its decoder thread instead of the file.
        std::optional<std::vector<uint8_t>> data;
        if (!store_ || !store_->holds(path)) {
            data = files.getFileData(path);
            if (!data) {
                log("TextureCache: image '%s' not found", name.c_str());
                continue;
            }
        }
        pending.push_back({name, path, std::move(data), {}});
    }
    auto decodeOne = [this](Pending& image) {
        image.picture = decode(image.name, image.path, image.data ? &*image.data : nullptr);
    };
    std::vector<std::thread> decoders;
    // The first picture is left for the calling thread, so four pictures start up to three threads
    // and a single one starts none. The threads hold references into pending, which must not grow
    // until they are joined.
    for (size_t i = 1; i < pending.size(); ++i) {
        Pending& image = pending[i];
        try {
            decoders.emplace_back([&decodeOne, &image] { decodeOne(image); });
        } catch (const std::system_error&) {
            // No thread could be started, so this picture is decoded here and the loop goes on.
            decodeOne(image);
        }
    }
    if (!pending.empty())
        decodeOne(pending[0]);
    for (std::thread& decoder : decoders)
        decoder.join();
    for (Pending& image : pending) {
        // An entry of the store that failed after all: the file, decoded here.
        if (image.picture.empty() && !image.data) {
            image.data = files.getFileData(image.path);
            if (image.data)
                image.picture = decode(image.name, image.path, &*image.data);
        }
        // A picture that gave no texture leaves no entry, so a later addImage tries it again.
        if (Texture2D* texture = textureOf(image.picture))
            textures_[image.path] = texture;
    }
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    FileUtils& files = FileUtils::shared();
    std::string path = files.fullPathForFilename(name);
    if (auto it = textures_.find(path); it != textures_.end())
        return it->second.get();
    Picture picture = decode(name, path, nullptr);
    if (picture.empty()) {
        auto data = files.getFileData(path);
        if (!data) {
            log("TextureCache: image '%s' not found", name.c_str());
            return nullptr;
        }
        picture = decode(name, path, &*data);
    }
    Texture2D* texture = textureOf(picture);
    if (texture)
        textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const
{
    auto it = textures_.find(FileUtils::shared().fullPathForFilename(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    textures_.erase(FileUtils::shared().fullPathForFilename(name));
}

void TextureCache::removeUnusedTextures()
{
    // A count of 1 is the map's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->retainCount() == 1; });
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

}  // namespace engine
