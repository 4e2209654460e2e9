#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include "engine/base/SdlForward.h"

#include <cstddef>
#include <string>

namespace engine {

// Premultiplied ARGB8888 pixels read in place from a file mapped into memory: a page of them is read
// from the file (or shared with the system's cache of it) only when something first touches it, so
// parts of a picture never drawn take no memory. The mapping is private: writes stay in this process.
// The file must not be cut short while it is mapped; a file replaced or removed keeps its pixels here.
class MappedPicture : public Ref {
public:
    // The pixels of a picture `width` x `height` stored row after row from `offset` of the open file
    // `fd` (which stays the caller's); null, with `why` set, when they cannot be mapped. The one
    // reference is the returned pointer's: nothing is autoreleased, so any thread may map.
    static RefPtr<MappedPicture> create(int fd, size_t offset, int width, int height, std::string& why);

    // A surface over the pixels; it lives as long as the picture.
    SDL_Surface* surface() const { return surface_; }

private:
    MappedPicture() = default;
    ~MappedPicture() override;
    bool init(int fd, size_t offset, int width, int height, std::string& why);

    void* mapping_ = nullptr;
    size_t length_ = 0;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
