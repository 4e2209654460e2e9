#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/SdlForward.h"
#include "engine/render/MappedPicture.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Decoded pictures kept on disk from one run to the next, so that a launch reads a large picture's
// pixels instead of decoding its file again. One file a picture in the store's directory, named by
// the picture file's path: a header (its format version, the picture file's size and modification
// time, the width and height) and from kPixelsOffset the pixels, ARGB8888 with premultiplied alpha
// as textures hold them, so that an entry is mapped and drawn from in place. An entry whose
// picture file has changed is not used; one that cannot be read is logged and removed. Entries are
// only ever replaced whole (written under another name, then renamed), never rewritten in place,
// so a mapped entry keeps its pixels. Beyond `maxBytes` the entries written longest ago are
// removed. Safe to use from several threads at once.
class DecodedPictureStore {
public:
    static constexpr uint32_t kFormatVersion = 2;
    // Where the pixels begin in an entry: after the header, on a 16-byte boundary.
    static constexpr size_t kPixelsOffset = 64;
    // Pictures with fewer pixels decode faster than their pixels are read: they are not kept.
    static constexpr int kSmallestPixels = 256 * 1024;

    DecodedPictureStore(std::string directory, uint64_t maxBytes);

    // Whether an entry for the picture file seems usable (its header matches the file as it is now).
    bool holds(const std::string& picturePath) const;
    // The pixels kept for the picture file, mapped from its entry; null when there are none.
    RefPtr<MappedPicture> load(const std::string& picturePath) const;
    // Keeps the pixels decoded from the picture file (straight alpha, any format), premultiplied and
    // written to a temporary file that then takes the entry's name; false (logged) when they cannot
    // be written.
    bool save(const std::string& picturePath, SDL_Surface* decoded) const;
    std::string entryPath(const std::string& picturePath) const;

private:
    void keepWithinBound() const;

    std::string directory_;
    uint64_t maxBytes_;
};

}  // namespace engine
