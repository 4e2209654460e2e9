#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// File lookup for resources, and the one directory the program may write to.
//
// A resource is named relative to the resource root ("sheets/hd/shared-0.plist"). Lookup tries
// each entry of the search list in order, then the resource root itself; a relative entry is
// taken relative to the resource root, an absolute entry as it stands. The first candidate that
// is an existing regular file wins and is remembered by name until the search list or the root
// changes. Used from the main thread only.
class FileUtils {
public:
    static FileUtils& shared();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Stored with a trailing '/' (an empty root stays empty: names are then relative to the
    // working directory). Forgets every path resolved before.
    void setResourceRoot(const std::string& dir);
    const std::string& resourceRoot() const { return resourceRoot_; }

    // Replaces the whole search list and forgets every path resolved before. Entries are stored
    // with a trailing '/'; an empty entry stands for the resource root.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Absolute names are returned as they are. Otherwise the first existing candidate of the
    // lookup; when there is none, the missing-file notice is logged (while the switch is on) and
    // the name is returned unchanged.
    std::string fullPathForFilename(const std::string& name);

    // Whether a full path (absolute or relative to the working directory) is an existing
    // regular file.
    bool isFileExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;

    // The whole content of a resource (absolute names are read as they are), or nullopt when it
    // is missing or cannot be read; either is logged while the notice switch is on.
    std::optional<std::vector<uint8_t>> getFileData(const std::string& name);
    std::optional<std::string> getFileText(const std::string& name);

    // Stored with a trailing '/'; the directory and its parents are created when missing.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const { return writablePath_; }

    // The missing-file notice switch, on by default. Callers that probe for optional files turn
    // it off around the read and restore it afterwards.
    void setPopupNotify(bool on) { popupNotify_ = on; }
    bool isPopupNotify() const { return popupNotify_; }

private:
    FileUtils() = default;

    // The existing file a relative name resolves to, without logging.
    std::optional<std::string> lookUp(const std::string& name);
    // The path a name is read from: absolute names as they are, others through lookUp.
    std::optional<std::string> pathToRead(const std::string& name);
    template <class Bytes>
    std::optional<Bytes> readWhole(const std::string& name);

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> resolved_;
    std::string writablePath_;
    bool popupNotify_ = true;
};

}  // namespace engine
