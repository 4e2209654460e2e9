/*
 * Keeps decoded pictures on disk, one entry file per picture path, so that a later load can skip
 * the decoding. save() writes a header, padded to kPixelsOffset, and then premultiplied ARGB rows;
 * holds() and load() check that header against the picture file's present size and time and delete
 * an entry that no longer fits. The objects share state only through the directory, so entries
 * appear under their final name by renaming, and each successful save() ends by trimming the
 * directory to its byte limit.
 */
#include "engine/render/DecodedPictureStore.h"

#include "engine/base/Log.h"
#include "engine/render/PremultipliedSurface.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'T', 'N', 'X', 'P', 'I', 'X', 'E', 'L'};
constexpr const char* kSuffix = ".pixels";
// Wider or higher than this no picture is kept: its rows' bytes stay within an int.
constexpr uint32_t kWidest = 32768;

// Written to disk byte for byte, in the machine's own byte order. The four 32-bit fields after the
// magic put the 64-bit ones at offset 24 without a gap, 40 bytes in all. A change of layout needs
// a new kFormatVersion so that old entries are refused.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t width;
    uint32_t height;
    uint32_t reserved;
    uint64_t sourceSize;
    int64_t sourceTime;
};
// save() copies the header into a buffer of kPixelsOffset bytes, which a larger header would
// overrun.
static_assert(sizeof(Header) <= DecodedPictureStore::kPixelsOffset);

// The picture file's size and modification time, or false when it cannot be read.
bool describe(const std::string& path, uint64_t& size, int64_t& time)
{
    std::error_code error;
    size = fs::file_size(path, error);
    if (error)
        return false;
    auto written = fs::last_write_time(path, error);
    if (error)
        return false;
    // The count is only compared for equality, so the clock's epoch does not matter.
    time = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
    return true;
}

// Widened before multiplying: the largest picture, 32768 by 32768, takes 4294967296 bytes, one
// more than 32 bits can hold.
uint64_t pixelBytes(const Header& header)
{
    return static_cast<uint64_t>(header.width) * header.height * 4;
}

// The entry open for reading, closed when it goes.
class EntryFile {
public:
    // The descriptor is negative when the file cannot be opened; callers test that before reading.
    explicit EntryFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~EntryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    EntryFile(const EntryFile&) = delete;
    EntryFile& operator=(const EntryFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The entry's header when it is one of this format for the picture file as it is now.
bool readHeader(const EntryFile& entry, const std::string& picturePath, Header& header, std::string& why)
{
    uint64_t size = 0;
    int64_t time = 0;
    if (!describe(picturePath, size, time)) {
        why = "the picture file cannot be read";
        return false;
    }
    if (::pread(entry.fd(), &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
        why = "it is too short";
        return false;
    }
    if (!std::equal(std::begin(kMagic), std::end(kMagic), header.magic) || header.version != DecodedPictureStore::kFormatVersion) {
        why = "it is not of format " + std::to_string(DecodedPictureStore::kFormatVersion);
        return false;
    }
    // Any difference counts, not just a newer time, so putting an older picture file back also
    // invalidates the entry.
    if (header.sourceSize != size || header.sourceTime != time) {
        why = "the picture file has changed";
        return false;
    }
    struct stat status {};
    // The sides are bounded before they enter the size calculation. The length must match exactly:
    // a 100 by 50 picture needs 20000 bytes after kPixelsOffset, so a file cut short or grown is
    // refused.
    if (header.width == 0 || header.height == 0 || header.width > kWidest || header.height > kWidest ||
        ::fstat(entry.fd(), &status) != 0 ||
        static_cast<uint64_t>(status.st_size) != DecodedPictureStore::kPixelsOffset + pixelBytes(header)) {
        why = "its size does not match its header";
        return false;
    }
    return true;
}

// Deletes the entry as well, so the next lookup simply finds none. A failed removal is ignored;
// the entry is then refused again next time.
void discard(const std::string& entry, const std::string& why)
{
    log("DecodedPictureStore: ignoring '%s': %s", entry.c_str(), why.c_str());
    std::error_code error;
    fs::remove(entry, error);
}

}  // namespace

DecodedPictureStore::DecodedPictureStore(std::string directory, uint64_t maxBytes)
    : directory_(std::move(directory)), maxBytes_(maxBytes)
{
}

// The hash is written as 16 hex digits before the suffix. It covers the path as spelled, so two
// spellings of one file get separate entries.
std::string DecodedPictureStore::entryPath(const std::string& picturePath) const
{
    // FNV-1a of the path: the same name in every run and on every machine.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : picturePath)
        hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return (fs::path(directory_) / (std::string(name) + kSuffix)).string();
}

// Reads only the header, not the pixels. Although const, it deletes an entry that does not fit the
// picture file.
bool DecodedPictureStore::holds(const std::string& picturePath) const
{
    std::string entry = entryPath(picturePath), why;
    EntryFile file(entry);
    if (file.fd() < 0)
        return false;
    Header header;
    if (readHeader(file, picturePath, header, why))
        return true;
    discard(entry, why);
    return false;
}

// No entry is the ordinary case and is not logged. An entry with a bad header is deleted, but one
// that MappedPicture::create() refuses stays on disk. The descriptor closes on return.
RefPtr<MappedPicture> DecodedPictureStore::load(const std::string& picturePath) const
{
    std::string entry = entryPath(picturePath), why;
    EntryFile file(entry);
    if (file.fd() < 0)
        return nullptr;
    Header header;
    if (!readHeader(file, picturePath, header, why)) {
        discard(entry, why);
        return nullptr;
    }
    RefPtr<MappedPicture> picture = MappedPicture::create(file.fd(), kPixelsOffset, static_cast<int>(header.width),
                                                          static_cast<int>(header.height), why);
    if (!picture)
        log("DecodedPictureStore: cannot use '%s': %s", entry.c_str(), why.c_str());
    return picture;
}

bool DecodedPictureStore::save(const std::string& picturePath, SDL_Surface* decoded) const
{
    if (!decoded || decoded->w * decoded->h < kSmallestPixels || decoded->w > static_cast<int>(kWidest) ||
        decoded->h > static_cast<int>(kWidest))
        return false;
    Header header{};
    std::copy(std::begin(kMagic), std::end(kMagic), header.magic);
    header.version = kFormatVersion;
    header.width = static_cast<uint32_t>(decoded->w);
    header.height = static_cast<uint32_t>(decoded->h);
    if (!describe(picturePath, header.sourceSize, header.sourceTime))
        return false;
    // A converted copy, so premultiplying leaves the caller's surface as it was; the copy is freed
    // below whether or not the writing worked.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        log("DecodedPictureStore: cannot convert '%s': %s", picturePath.c_str(), SDL_GetError());
        return false;
    }
    premultiplySurface(argb, false);
    std::error_code error;
    fs::create_directories(directory_, error);
    static std::atomic<unsigned> written = 0;
    std::string entry = entryPath(picturePath);
    // The process id and the counter keep simultaneous saves of one picture, in this process or
    // another, from writing into the same file.
    std::string temporary = entry + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++written);
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        char padded[kPixelsOffset] = {};
        std::memcpy(padded, &header, sizeof header);
        out.write(padded, sizeof padded);
        // Row by row because a surface's pitch may exceed width times 4, while the entry has no
        // gaps between rows.
        for (int y = 0; y < argb->h && out; ++y)
            out.write(static_cast<const char*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
                      static_cast<std::streamsize>(argb->w) * 4);
        // Flushed before the test so that a failed write of buffered data counts. The stream
        // closes with this block, ahead of the rename.
        out.flush();
        ok = static_cast<bool>(out);
    }
    SDL_FreeSurface(argb);
    if (ok) {
        // A reader opens either the old entry or the complete new one. A directory that could not
        // be created has already shown up as a failed write.
        fs::rename(temporary, entry, error);
        ok = !error;
    }
    if (!ok) {
        log("DecodedPictureStore: cannot write '%s'", entry.c_str());
        fs::remove(temporary, error);
        return false;
    }
    keepWithinBound();
    return true;
}

// Removes entries by age of writing, not of use, since load() does not touch the time. With a
// limit of 100 and entries of 40, 50 and 30 bytes, oldest first, the total of 120 drops to 80
// after one removal. An entry larger than the limit by itself goes too.
void DecodedPictureStore::keepWithinBound() const
{
    struct Entry {
        fs::path path;
        uint64_t bytes;
        fs::file_time_type written;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code error;
    for (fs::directory_iterator it(directory_, error), end; !error && it != end; it.increment(error)) {
        // Separate from error, so that trouble with one file does not end the scan.
        std::error_code entryError;
        if (it->path().extension() != kSuffix) {
            // A temporary file a run stopped before it took its name.
            bool abandoned = it->path().filename().string().find(std::string(kSuffix) + ".tmp-") != std::string::npos &&
                             it->last_write_time(entryError) < fs::file_time_type::clock::now() - std::chrono::minutes(10);
            // A failed time query returns the earliest possible time, which looks old; the error
            // test keeps such a file. Temporary files under ten minutes old may still be in the
            // middle of a save.
            if (abandoned && !entryError)
                fs::remove(it->path(), entryError);
            continue;
        }
        uint64_t bytes = it->file_size(entryError);
        fs::file_time_type written = it->last_write_time(entryError);
        if (entryError)
            continue;
        entries.push_back({it->path(), bytes, written});
        total += bytes;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const Entry& entry : entries) {
        if (total <= maxBytes_)
            break;
        fs::remove(entry.path, error);
        total -= entry.bytes;
    }
}

}  // namespace engine
