#pragma once

#include "engine/platform/FileUtils.h"

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// While it lives, the file lookup finds the resources under `root` only (no search paths) and,
// when one is given, writes into `writable`; then what was there before is back.
class ScopedResourceRoot {
public:
    explicit ScopedResourceRoot(const std::string& root, const std::optional<std::string>& writable = std::nullopt)
    {
        engine::FileUtils& files = engine::FileUtils::shared();
        previousRoot_ = files.resourceRoot();
        previousSearchPaths_ = files.searchPaths();
        previousWritable_ = files.getWritablePath();
        files.setResourceRoot(root);
        files.setSearchPaths({});
        if (writable)
            files.setWritablePath(*writable);
    }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

    ~ScopedResourceRoot()
    {
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setResourceRoot(previousRoot_);
        files.setSearchPaths(previousSearchPaths_);
        files.setWritablePath(previousWritable_);
    }

private:
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
    std::string previousWritable_;
};

}  // namespace testing_support
