/*
 * Runs the game without a window, drawing to an offscreen frame. launch() builds the object and
 * start() prepares paths, the host bridge, SDL and the driver before the launch sequence, which
 * relies on them. showGame() then puts a chosen puzzle on screen, and the destructor takes the
 * shared state down again.
 */
#include "bench/soak/HeadlessGame.h"

#include "app/AppGlobals.h"
#include "app/LaunchHead.h"
#include "app/LaunchSequence.h"
#include "desktop/DatabasePlacement.h"
#include "desktop/Paths.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "game/Game.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace soak {

using engine::Director;

// On failure the caller gets null and the reason in error; dropping the half-started object runs
// the destructor, which undoes what was set up.
std::unique_ptr<HeadlessGame> HeadlessGame::launch(const std::string& dataDir, std::string& error,
                                                   std::function<engine::Scene*()> firstScene)
{
    std::unique_ptr<HeadlessGame> game(new HeadlessGame());
    if (!game->start(dataDir, error, std::move(firstScene)))
        return nullptr;
    return game;
}

bool useResourcesBesideProgram(std::string& error)
{
    std::string assets = desktop::findAssetsDirectory();
    if (assets.empty()) {
        error = "cannot find the game's assets beside " + desktop::executableDirectory();
        return false;
    }
    engine::FileUtils::shared().setResourceRoot(assets);
    return true;
}

bool HeadlessGame::start(const std::string& dataDir, std::string& error, std::function<engine::Scene*()> firstScene)
{
    if (!useResourcesBesideProgram(error))
        return false;
    engine::FileUtils::shared().setWritablePath(dataDir);
    host_.setDataDirectory(desktop::placeDatabases(dataDir));
    HostBridge::setShared(&host_);
    // No display and no sound device are needed, unless the caller asks SDL for them.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Set only after SDL_Init succeeds, so that the destructor shuts down SDL only if it was
    // started here.
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    driver_ = desktop::HeadlessDriver::create(kWidth, kHeight);
    if (!driver_) {
        error = "cannot create the offscreen frame";
        return false;
    }
    host_.setShowsAlerts(true);
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    runLaunchHead(globals);
    LaunchSteps steps;
    // Without a config, theme 0 is used.
    steps.initializeThemeManager = [](AppGlobals* launched) {
        Config* config = launched->getConfig();
        launched->initializeThemeManager(config ? config->getTheme() : 0);
    };
    if (firstScene)
        steps.firstScene = std::move(firstScene);
    else
        steps.firstScene = [] { return engine::Scene::create(); };
    if (!runLaunchSequence(globals, steps)) {
        error = "the launch sequence failed";
        return false;
    }
    driver_->step();
    return true;
}

// The shared bridge points at the member host_, so it must be cleared before that member goes. SDL
// is shut down last, after the director has let go of its backend.
HeadlessGame::~HeadlessGame()
{
    host_.setShowsAlerts(false);
    Director* director = Director::shared();
    director->reset();
    director->setBackend(nullptr);
    HostBridge::setShared(nullptr);
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

// Game::scene() takes no arguments, so the choice is written to the profile first. Returns null
// without a current profile or a scene, or when the tagged child is not a Game. The pointer is
// borrowed from the scene.
Game* HeadlessGame::showGame(unsigned mode, unsigned pack, unsigned puzzle)
{
    PlayerProfile* profile = AppGlobals::sharedAppGlobals()->currentProfile();
    if (!profile)
        return nullptr;
    profile->setMode(mode);
    profile->setCurrentPack(pack);
    profile->setCurrentPuzzle(puzzle);
    profile->updateDatabase();
    engine::Scene* scene = Game::scene();
    if (!scene)
        return nullptr;
    Director::shared()->replaceScene(scene);
    driver_->step();
    return dynamic_cast<Game*>(scene->getChildByTag(Game::kLayerTag));
}

}  // namespace soak
