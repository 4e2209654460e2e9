/*
 * Turns resource names into paths and reads whole files. Relative names go through lookUp(), which
 * tries the search paths in order, then the resource root, and remembers what it finds in
 * resolved_. Changing the root or the search paths empties that cache, since old answers may no
 * longer hold. popupNotify_ decides whether failed lookups and reads are logged.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// An empty directory stays empty, because adding a slash would turn it into the filesystem root.
std::string withTrailingSlash(const std::string& dir)
{
    if (dir.empty() || dir.back() == '/')
        return dir;
    return dir + '/';
}

}  // namespace

FileUtils& FileUtils::shared()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& dir)
{
    resourceRoot_ = withTrailingSlash(dir);
    resolved_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (const std::string& path : paths)
        searchPaths_.push_back(withTrailingSlash(path));
    resolved_.clear();
}

// On a miss the name comes back unchanged, so a returned path does not prove that the file exists.
std::string FileUtils::fullPathForFilename(const std::string& name)
{
    if (name.empty() || isAbsolutePath(name))
        return name;
    if (std::optional<std::string> path = lookUp(name))
        return *path;
    if (popupNotify_)
        log("FileUtils: file not found: %s", name.c_str());
    return name;
}

std::optional<std::string> FileUtils::lookUp(const std::string& name)
{
    if (auto cached = resolved_.find(name); cached != resolved_.end())
        return cached->second;
    std::vector<std::string> candidates;
    // With root "res/" and search path "hd/", "a.png" is tried as "res/hd/a.png", then
    // "res/a.png".
    for (const std::string& entry : searchPaths_)
        candidates.push_back((isAbsolutePath(entry) ? entry : resourceRoot_ + entry) + name);
    candidates.push_back(resourceRoot_ + name);
    for (std::string& candidate : candidates) {
        if (isFileExist(candidate))
            return resolved_.emplace(name, std::move(candidate)).first->second;
    }
    // Misses are not cached, so a file created later can still be found.
    return std::nullopt;
}

bool FileUtils::isFileExist(const std::string& path) const
{
    // With an error code the check returns false instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool FileUtils::isAbsolutePath(const std::string& path) const
{
    return !path.empty() && path.front() == '/';
}

std::optional<std::string> FileUtils::pathToRead(const std::string& name)
{
    return isAbsolutePath(name) ? name : lookUp(name);
}

template <class Bytes>
std::optional<Bytes> FileUtils::readWhole(const std::string& name)
{
    std::optional<std::string> path = pathToRead(name);
    // Checked again because an absolute name skips lookUp() and a cached path may have lost its
    // file.
    if (!path || !isFileExist(*path)) {
        if (popupNotify_)
            log("FileUtils: file not found: %s", name.c_str());
        return std::nullopt;
    }
    Bytes bytes;
    std::ifstream in(*path, std::ios::binary);
    if (in.is_open()) {
        char chunk[64 * 1024];
        // The last, partial chunk makes read() fail but still counts: 100 KB arrives as 65536 and
        // then 36864 bytes. The next pass gets 0 and ends the loop.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    // Reaching the end sets the fail bit, so only bad() marks a read error; an empty file gives
    // empty bytes, not nullopt.
    if (!in.is_open() || in.bad()) {
        if (popupNotify_)
            log("FileUtils: cannot read %s", path->c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> FileUtils::getFileData(const std::string& name)
{
    return readWhole<std::vector<uint8_t>>(name);
}

std::optional<std::string> FileUtils::getFileText(const std::string& name)
{
    return readWhole<std::string>(name);
}

void FileUtils::setWritablePath(const std::string& dir)
{
    writablePath_ = withTrailingSlash(dir);
    if (writablePath_.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(writablePath_, error);
    if (error)
        log("FileUtils: cannot create writable directory %s: %s", writablePath_.c_str(),
            error.message().c_str());
}

}  // namespace engine
