#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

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
