#include "desktop/Application.h"

#include "app/AppGlobals.h"
#include "app/LaunchHead.h"
#include "app/LaunchSequence.h"
#include "desktop/DatabasePlacement.h"
#include "desktop/DesktopHost.h"
#include "desktop/Paths.h"
#include "desktop/StringTable.h"
#include "desktop/headless/HeadlessDriver.h"
#include "desktop/headless/Script.h"
#include "desktop/headless/ScriptRunner.h"
#include "desktop/window/WindowRunner.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "menus/Splash.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {

using engine::Director;

namespace {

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
    files.setWritablePath(data);
    engine::log("Resources: %s", files.resourceRoot().c_str());
    engine::log("Data: %s", files.getWritablePath().c_str());
    host.setDataDirectory(placeDatabases(data));
    host.setJapaneseStrings(StringTable::load("strings/ja.plist"));
    return true;
}

// What the host does once the application has finished launching, with the director on its
// frame: the head of the launch, then the rest of it up to the first scene. Alerts are drawn from
// then on.
bool launchGame(DesktopHost& host)
{
    host.setShowsAlerts(true);
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    runLaunchHead(globals);
    LaunchSteps steps;
    steps.initializeThemeManager = [](AppGlobals* launched) {
        Config* config = launched->getConfig();
        launched->initializeThemeManager(config ? config->getTheme() : 0);
    };
    steps.firstScene = [] { return Splash::scene(); };
    return runLaunchSequence(globals, steps);
}

std::optional<std::string> readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    if (!launchGame(host))
        return 1;
    driver->step();
    return runScript(*driver, script.commands, shots, host);
}

int runWindow(const Options& options, DesktopHost& host)
{
    auto backend = engine::WindowBackend::create("Tarnix", options.width, options.height);
    if (!backend) {
        std::fprintf(stderr,
                     "tarnix: no display to open a window on (%s).\n"
                     "Run without a display with: tarnix --headless --script FILE --shots DIR\n",
                     SDL_GetError());
        return 1;
    }
    Director::shared()->setBackend(std::move(backend));
    if (!launchGame(host))
        return 1;
    return runWindowLoop(host);
}

}  // namespace

int runApplication(const Options& options)
{
    DesktopHost host;
    if (!prepareFiles(options, host))
        return 1;
    HostBridge::setShared(&host);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tarnix: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int code = options.headless ? runHeadless(options, host) : runWindow(options, host);
    host.setShowsAlerts(false);
    Director* director = Director::shared();
    director->reset();
    director->setBackend(nullptr);
    HostBridge::setShared(nullptr);
    IMG_Quit();
    SDL_Quit();
    return code;
}

}  // namespace desktop
