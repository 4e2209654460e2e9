#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <system_error>
#include <thread>

namespace engine {

void TextureCache::preloadImages(const std::vector<std::string>& names)
{
    struct Pending {
        std::string name;
        std::string path;
        std::vector<uint8_t> data;
        SDL_Surface* surface = nullptr;
    };
    FileUtils& files = FileUtils::shared();
    std::vector<Pending> pending;
    for (const std::string& name : names) {
        std::string path = files.fullPathForFilename(name);
        if (textures_.contains(path))
            continue;
        auto data = files.getFileData(path);
        if (!data) {
            log("TextureCache: image '%s' not found", name.c_str());
            continue;
        }
        pending.push_back({name, path, std::move(*data)});
    }
    std::vector<std::thread> decoders;
    for (size_t i = 1; i < pending.size(); ++i) {
        Pending& image = pending[i];
        try {
            decoders.emplace_back([&image] {
                image.surface = Texture2D::decodeImageData(image.data.data(), image.data.size(), image.name);
            });
        } catch (const std::system_error&) {
            image.surface = Texture2D::decodeImageData(image.data.data(), image.data.size(), image.name);
        }
    }
    if (!pending.empty())
        pending[0].surface = Texture2D::decodeImageData(pending[0].data.data(), pending[0].data.size(), pending[0].name);
    for (std::thread& decoder : decoders)
        decoder.join();
    for (Pending& image : pending)
        if (Texture2D* texture = Texture2D::createWithDecodedSurface(image.surface))
            textures_[image.path] = texture;
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    FileUtils& files = FileUtils::shared();
    std::string path = files.fullPathForFilename(name);
    if (auto it = textures_.find(path); it != textures_.end())
        return it->second.get();
    auto data = files.getFileData(path);
    if (!data) {
        log("TextureCache: image '%s' not found", name.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImageData(data->data(), data->size(), name);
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
    std::erase_if(textures_, [](const auto& entry) { return entry.second->retainCount() == 1; });
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

}  // namespace engine
