#include "desktop/Application.h"

#include "desktop/DesktopHost.h"
#include "desktop/Paths.h"
#include "desktop/demo/DemoScene.h"
#include "desktop/headless/HeadlessDriver.h"
#include "desktop/headless/Script.h"
#include "desktop/headless/ScriptRunner.h"
#include "desktop/window/WindowRunner.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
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
    std::string data = options.dataDir.empty() ? defaultDataDirectory() : options.dataDir;
    if (!makeDirectories(data)) {
        std::fprintf(stderr, "tarnix: cannot create the data directory %s\n", data.c_str());
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(assets);
    files.setWritablePath(data);
    host.setDataDirectory(data);
    engine::log("Resources: %s", files.resourceRoot().c_str());
    engine::log("Data: %s", files.getWritablePath().c_str());
    return true;
}

// The frame is 320 points wide whatever its pixels; art is drawn at two densities.
void fitDesignToFrame()
{
    Director* director = Director::shared();
    engine::Size frame = director->getFrameSize();
    director->setDesignResolutionSize(320, 320 / frame.width * frame.height, engine::ResolutionPolicy::NoBorder);
    director->setContentScaleFactor(frame.width > 320 ? 2.0f : 1.0f);
}

void launchFirstScene()
{
    fitDesignToFrame();
    Director::shared()->runWithScene(DemoScene::create());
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
    launchFirstScene();
    driver->step();
    return runScript(*driver, script.commands, shots, [&host](int index) { return host.answerAlert(index); });
}

int runWindow(const Options& options)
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
    launchFirstScene();
    return runWindowLoop();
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
    int code = options.headless ? runHeadless(options, host) : runWindow(options);
    Director* director = Director::shared();
    director->reset();
    director->setBackend(nullptr);
    HostBridge::setShared(nullptr);
    IMG_Quit();
    SDL_Quit();
    return code;
}

}  // namespace desktop
