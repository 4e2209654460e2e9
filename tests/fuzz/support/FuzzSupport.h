#pragma once

#include "support/FreshAppGlobals.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzz_support {

// A fuzz target's verdict: a property that does not hold ends the run with the input saved.
inline void check(bool holds)
{
    if (!holds)
        std::abort();
}

// A fresh folder under the temporary directory for the run's files, with a trailing '/', removed
// with everything in it when the process exits normally; the process ends on failure.
inline std::string makeScratchFolder()
{
    struct Folders {
        std::vector<std::string> paths;
        ~Folders()
        {
            std::error_code ignored;
            for (const std::string& path : paths)
                std::filesystem::remove_all(path, ignored);
        }
    };
    static Folders made;
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnix-fuzz-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr);
    made.paths.push_back(pattern);
    return pattern + "/";
}

// Writes `content` to `path` as it stands, creating its parent folders.
inline void writeFile(const std::string& path, std::string_view content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<std::streamsize>(content.size()));
}

// An AppGlobals as fresh as the shared one before its first use, for one input.
using testing_support::FreshAppGlobals;

}  // namespace fuzz_support
