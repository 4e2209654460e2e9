/*
 * Maps a picture's file privately and lays an SDL surface straight over the mapped pixels, with no
 * copy between them. create() gives the object out only when both steps succeed, and the
 * destructor undoes whichever were done.
 */
#include "engine/render/MappedPicture.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>

#include <sys/mman.h>

namespace engine {

RefPtr<MappedPicture> MappedPicture::create(int fd, size_t offset, int width, int height, std::string& why)
{
    RefPtr<MappedPicture> picture(new MappedPicture());
    // Gives up the object's initial reference, so that a failed init() frees it on return.
    picture->release();
    if (!picture->init(fd, offset, width, height, why))
        return nullptr;
    return picture;
}

bool MappedPicture::init(int fd, size_t offset, int width, int height, std::string& why)
{
    // The header is mapped too, since mmap takes only page-aligned offsets.
    length_ = offset + static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    void* mapping = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (mapping == MAP_FAILED) {
        why = std::string("it cannot be mapped: ") + std::strerror(errno);
        return false;
    }
    mapping_ = mapping;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<char*>(mapping) + offset, width, height, 32, width * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        why = std::string("no surface over its pixels: ") + SDL_GetError();
        return false;
    }
    return true;
}

MappedPicture::~MappedPicture()
{
    // The surface does not own its pixels: freeing it leaves the mapping to munmap.
    SDL_FreeSurface(surface_);
    if (mapping_)
        munmap(mapping_, length_);
}

}  // namespace engine
