/*
 * Works out where the program's resources, data, settings and cache lie, from the running binary's
 * place and the environment. The XDG functions share one rule, which takes only absolute paths
 * from the environment and falls back on the home directory. Lookups use error codes, so a failed
 * one leads to a fallback or an empty result instead of an exception.
 */
#include "desktop/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

std::string executableDirectory()
{
    std::error_code error;
    // On Linux this link names the running binary, whatever the working directory or the way it
    // was started. If it cannot be read, the current directory stands in.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

std::string findAssetsDirectory()
{
    fs::path bin = executableDirectory();
    // The build tree's place is tried first, so it wins when both exist.
    for (const fs::path& candidate : {bin / ".." / "assets", bin / ".." / "share" / "tarnix" / "assets"}) {
        std::error_code error;
        if (fs::is_directory(candidate, error))
            return fs::weakly_canonical(candidate, error).string();
    }
    return {};
}

namespace {

// The game's folder in an XDG base directory: $variable/tarnix when it is an absolute path,
// else ~/fallback/tarnix.
std::string xdgDirectory(const char* variable, const fs::path& fallback)
{
    // An empty or relative value counts as unset: with XDG_DATA_HOME=data the result is still
    // under the home directory.
    if (const char* xdg = std::getenv(variable); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "tarnix").string();
    return (fs::path(homeDirectory()) / fallback / "tarnix").string();
}

}  // namespace

std::string homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && fs::path(user->pw_dir).is_absolute())
        return user->pw_dir;
    return "/tmp";
}

std::string defaultDataDirectory()
{
    return xdgDirectory("XDG_DATA_HOME", fs::path(".local") / "share");
}

std::string defaultConfigDirectory()
{
    return xdgDirectory("XDG_CONFIG_HOME", ".config");
}

std::string defaultCacheDirectory()
{
    return xdgDirectory("XDG_CACHE_HOME", ".cache");
}

bool makeDirectories(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories returns false when the directory was there already, so its result says
    // nothing about success; what counts is whether a directory stands there now.
    return fs::is_directory(path, error);
}

}  // namespace desktop
