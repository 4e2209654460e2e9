/*
 * Carries parsed options through a whole run and returns the exit code. runApplication starts the
 * platform, prepareFiles finds the assets, claims the data directory and places the databases, and
 * then either the window or the headless script runs. Both of these first give the director
 * something to draw on and only then call startGame, because the host draws alerts from there on.
 * One DesktopHost is shared by all the steps and outlives them, and startup failures are told on
 * stderr.
 */
#include "desktop/Application.h"

#include "app/DatabasePlacement.h"
#include "desktop/DataDirectoryLock.h"
#include "desktop/DesktopHost.h"
#include "desktop/Paths.h"
#include "desktop/headless/HeadlessDriver.h"
#include "desktop/headless/Script.h"
#include "desktop/headless/ScriptRunner.h"
#include "desktop/window/GameWindow.h"
#include "desktop/window/VideoStart.h"
#include "desktop/window/WindowRunner.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "host/StringTable.h"
#include "launch/LaunchGame.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {

using engine::Director;

namespace {

// The decoded sheets of two themes and the shared ones at the larger screen class, with room to spare.
constexpr uint64_t kDecodedPictureBytes = 256ull << 20;

// The data directory is claimed before the writable path is set and the databases are placed, so a
// second copy stops before it gets to the databases of the first. False means that the reason has
// already been printed; the caller only has to stop the platform.
bool prepareFiles(const Options& options, DesktopHost& host)
{
    std::string assets = options.assetsDir.empty() ? findAssetsDirectory() : options.assetsDir;
    if (assets.empty()) {
        std::fprintf(stderr, "tarnix: cannot find the game's assets beside %s; use --assets DIR\n",
                     executableDirectory().c_str());
        return false;
    }
    // Absolute, so that files of the writable directory are never taken for resource names.
    std::error_code error;
    std::string data =
        std::filesystem::absolute(options.dataDir.empty() ? defaultDataDirectory() : options.dataDir, error).string();
    if (!makeDirectories(data)) {
        std::fprintf(stderr, "tarnix: cannot create the data directory %s\n", data.c_str());
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(assets);
    // The decoded pictures go under the cache directory, not the data directory, so --data-dir
    // does not move them. The limit is 256 times 2^20, or 268435456 bytes.
    engine::Director::shared()->getTextureCache().setDecodedPictureStore(std::make_unique<engine::DecodedPictureStore>(
        (std::filesystem::path(defaultCacheDirectory()) / "pictures").string(), kDecodedPictureBytes));
    // Loaded before the claim, because showAlreadyRunning takes its texts from the host and would
    // have only the English ones without this table.
    host.setJapaneseStrings(StringTable::load("strings/ja.plist"));
    if (std::string running; !claimDataDirectory(data, running)) {
        std::fprintf(stderr, "tarnix: %s\n", running.c_str());
        if (!options.headless)
            showAlreadyRunning(host, data);
        return false;
    }
    files.setWritablePath(data);
    engine::log("Resources: %s", files.resourceRoot().c_str());
    engine::log("Data: %s", files.getWritablePath().c_str());
    host.setDataDirectory(placeDatabases(data));
    return true;
}

// What the host does once the application has finished launching, with the director on its
// frame: alerts are drawn from then on, and the launch runs up to the splash, or to the game on
// the position --play gave.
bool startGame(const Options& options, DesktopHost& host)
{
    host.setShowsAlerts(true);
    if (options.play)
        return launchGame(host, [&options] { return positionScene(*options.play); });
    return launchGame(host, splashScene);
}

// Empty only when the file cannot be opened; a file without content gives an empty string, which
// goes on to the parser.
std::optional<std::string> readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Exit code 2 means that the script could not be read or parsed, 1 that the directory, the frame
// or the launch failed; otherwise the code is runScript's. The script is parsed first, so a faulty
// one makes no directory and starts no game.
int runHeadless(const Options& options, DesktopHost& host)
{
    std::optional<std::string> text = readText(options.scriptPath);
    if (!text) {
        std::fprintf(stderr, "tarnix: cannot read script %s\n", options.scriptPath.c_str());
        return 2;
    }
    ScriptParse script = parseScript(*text);
    if (!script.error.empty()) {
        std::fprintf(stderr, "tarnix: %s: %s\n", options.scriptPath.c_str(), script.error.c_str());
        return 2;
    }
    std::string shots = options.shotsDir.empty() ? std::string(".") : options.shotsDir;
    if (!makeDirectories(shots)) {
        std::fprintf(stderr, "tarnix: cannot create the screenshot directory %s\n", shots.c_str());
        return 1;
    }
    auto driver = HeadlessDriver::create(options.width, options.height);
    if (!driver) {
        std::fprintf(stderr, "tarnix: cannot create the offscreen frame\n");
        return 1;
    }
    if (!startGame(options, host))
        return 1;
    // One step before the first command, so that the script meets a game that has already run a
    // frame.
    driver->step();
    return runScript(*driver, script.commands, shots, host);
}

int runWindow(const Options& options, DesktopHost& host)
{
    std::string statePath = defaultConfigDirectory() + "/" + kWindowStateFileName;
    // sizeGiven goes along with the numbers because 640 by 960 is also the default: the size alone
    // cannot tell whether --size was used.
    auto window = GameWindow::create(options.width, options.height, options.sizeGiven, statePath);
    if (!window) {
        std::fprintf(stderr, "tarnix: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // Must come before startGame, which turns on the drawing of alerts and so needs the director
    // to have a backend.
    Director::shared()->setBackend(window->takeBackend());
    if (!startGame(options, host))
        return 1;
    return runWindowLoop(host, *window);
}

}  // namespace

int runApplication(const Options& options)
{
    DesktopHost host;
    std::string error;
    if (!startPlatform(error)) {
        std::fprintf(stderr, "tarnix: %s\n", error.c_str());
        return 1;
    }
    // A window needs a display: without one nothing of the data directory is made or claimed.
    if (!options.headless && !startWindowVideo()) {
        std::fprintf(stderr, "tarnix: no display to open a window on; without one, play with "
                             "--headless --script FILE --shots DIR\n");
        stopPlatform();
        return 1;
    }
    if (!prepareFiles(options, host)) {
        stopPlatform();
        return 1;
    }
    int code = options.headless ? runHeadless(options, host) : runWindow(options, host);
    // The overlays are released before the game and the platform end. The host is destroyed after
    // both, and its destructor then finds the alerts already off and does nothing more.
    host.setShowsAlerts(false);
    endGame();
    stopPlatform();
    return code;
}

}  // namespace desktop
