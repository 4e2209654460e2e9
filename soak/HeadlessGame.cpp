/*
 * Starts, drives and shuts down the game with an offscreen frame for the soak programs. launch
 * makes the object, and start brings up resources, data directory, platform, driver and launch
 * sequence in that order, returning at the first step that fails. The destructor therefore also
 * runs on a half-started game. showGame needs a finished start, since it uses the current profile
 * and the driver.
 */
#include "soak/HeadlessGame.h"

#include "app/AppGlobals.h"
#include "app/DatabasePlacement.h"
#include "desktop/DataDirectoryLock.h"
#include "desktop/Paths.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "game/Game.h"
#include "launch/LaunchGame.h"

#include <cstdlib>

namespace soak {

using engine::Director;

std::unique_ptr<HeadlessGame> HeadlessGame::launch(const std::string& dataDir, std::string& error,
                                                   std::function<engine::Scene*()> firstScene, int width,
                                                   int height)
{
    // make_unique cannot reach the private constructor, hence the plain new.
    std::unique_ptr<HeadlessGame> game(new HeadlessGame());
    if (!game->start(dataDir, error, std::move(firstScene), width, height))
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

bool HeadlessGame::start(const std::string& dataDir, std::string& error, std::function<engine::Scene*()> firstScene,
                         int width, int height)
{
    if (!useResourcesBesideProgram(error))
        return false;
    // The claim comes before placeDatabases, so a refused claim returns with no databases placed
    // in the directory.
    if (!desktop::claimDataDirectory(dataDir, error))
        return false;
    engine::FileUtils::shared().setWritablePath(dataDir);
    host_.setDataDirectory(placeDatabases(dataDir));
    // No display and no sound device are needed, unless the caller asks SDL for them.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!startPlatform(error))
        return false;
    // Set right away, so a failure further down still stops the platform in the destructor.
    platformStarted_ = true;
    driver_ = desktop::HeadlessDriver::create(width, height);
    if (!driver_) {
        error = "cannot create the offscreen frame";
        return false;
    }
    host_.setShowsAlerts(true);
    if (!launchGame(host_, firstScene ? firstScene : [] { return engine::Scene::create(); })) {
        error = "the launch sequence failed";
        return false;
    }
    driver_->step();
    return true;
}

HeadlessGame::~HeadlessGame()
{
    host_.setShowsAlerts(false);
    endGame();
    if (platformStarted_)
        stopPlatform();
}

Game* HeadlessGame::showGame(unsigned mode, unsigned pack, unsigned puzzle)
{
    PlayerProfile* profile = AppGlobals::sharedAppGlobals()->currentProfile();
    if (!profile)
        return nullptr;
    profile->setMode(mode);
    profile->setCurrentPack(pack);
    profile->setCurrentPuzzle(puzzle);
    profile->updateDatabase();
    // Game::scene takes no position, so the profile must hold and store it before the scene is
    // made.
    engine::Scene* scene = Game::scene();
    if (!scene)
        return nullptr;
    Director::shared()->replaceScene(scene);
    // One step is run on the new scene before its game layer is looked up.
    driver_->step();
    return dynamic_cast<Game*>(scene->getChildByTag(Game::kLayerTag));
}

}  // namespace soak
