/*
 * Converts between bytes and little-endian 32-bit numbers, and reads and replaces whole files. The
 * conversions work by shifts, so they do not depend on the machine's byte order. Replacement runs
 * in a fixed order: write a temporary file, sync it, close it, rename it over the target, then
 * sync the folder. The temporary name is the same for every replacement of one path, so two of
 * them must not run at once.
 */
#include "app/RecordFile.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The folder part of a path, for syncing the rename; "." for a bare name.
std::string folderOf(const std::string& path)
{
    // "/data/version.dat" gives "/data", and "/version.dat" gives "/" because cutting at position
    // 0 would leave an empty name.
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Loops because write() may take only part of the bytes: if it takes 5 of 8, the next round offers
// the last 3. An empty span succeeds without a call.
bool writeAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // Interrupted by a signal before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A result of 0 sets no errno, so one is supplied for the caller to log.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the replacement.
void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<uint32_t> littleEndianWordAt(std::span<const uint8_t> bytes, uint64_t offset)
{
    // The offset is compared first so the subtraction cannot wrap. With 10 bytes, offset 6 is the
    // last that fits; offset 7 leaves only 3.
    if (offset > bytes.size() || bytes.size() - offset < 4)
        return std::nullopt;
    const uint8_t* p = bytes.data() + offset;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::vector<int32_t> decodeRecords(std::span<const uint8_t> bytes, size_t maxCount)
{
    // Integer division drops an incomplete tail: 10 bytes hold 2 records. It also keeps each read
    // below in range, so the optional is never empty.
    size_t count = std::min(bytes.size() / 4, maxCount);
    std::vector<int32_t> records(count);
    for (size_t i = 0; i < count; ++i)
        records[i] = static_cast<int32_t>(*littleEndianWordAt(bytes, uint64_t(i) * 4));
    return records;
}

std::vector<uint8_t> encodeRecords(std::span<const int32_t> records)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(records.size() * 4);
    for (int32_t record : records) {
        uint32_t word = static_cast<uint32_t>(record);
        // Lowest byte first: the record 258 (0x102) becomes 2, 1, 0, 0.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(word >> shift));
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> readFileHead(const std::string& path, size_t maxBytes)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    // The full maxBytes is allocated whatever the file's length, so the limit is also the memory
    // this costs.
    std::vector<uint8_t> bytes(maxBytes);
    size_t read = std::fread(bytes.data(), 1, maxBytes, file.get());
    // A short read is normal at the end of the file; only ferror() tells a real failure from it.
    if (read < maxBytes && std::ferror(file.get()))
        return std::nullopt;
    bytes.resize(read);
    return bytes;
}

bool replaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes)
{
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("RecordFile: cannot create %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be on the disk before the rename, or a power cut could leave the final name on
    // incomplete contents.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close() may change errno.
    int writeError = errno;
    // A failed close counts as a failed write, but it does not hide an earlier error.
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        engine::log("RecordFile: cannot write %s: %s", temporary.c_str(), std::strerror(writeError));
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::log("RecordFile: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}
