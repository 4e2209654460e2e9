/*
 * Brings the game up to its first running scene and takes it down again. A front end calls
 * startPlatform, then launchGame, and at the end endGame and stopPlatform. Within launchGame the
 * host is shared first, because SocialCenter::initScores already goes through it.
 */
#include "launch/LaunchGame.h"

#include "app/AppGlobals.h"
#include "app/Config.h"
#include "app/LaunchHead.h"
#include "app/LaunchSequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/Game.h"
#include "host/HostBridge.h"
#include "host/SocialCenter.h"
#include "launch/SceneKinds.h"
#include "menus/Splash.h"
#include "theme/CurrentTheme.h"

#include <SDL.h>
#include <SDL_image.h>

bool startPlatform(std::string& error)
{
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
}

void stopPlatform()
{
    IMG_Quit();
    SDL_Quit();
}

engine::Scene* splashScene()
{
    return Splash::scene();
}

engine::Scene* positionScene(const CustomPosition& position)
{
    return Game::sceneWithPosition(position);
}

bool launchGame(HostBridge& host, const SceneMaker& firstScene)
{
    HostBridge::setShared(&host);
    registerSceneKinds();
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    runLaunchHead(globals);
    runLaunchSequence(globals);
    initializeThemeManager(configuredThemeId());
    SocialCenter::initScores();

    // The scene is made only now, once globals, theme and scores are set up. An empty maker counts
    // as one that returns null; the host then stays shared until endGame.
    engine::Scene* scene = firstScene ? firstScene() : nullptr;
    if (!scene) {
        engine::log("ERROR: There is no first scene to run.");
        return false;
    }
    engine::Director::shared()->runWithScene(scene);
    globals->tellProgressNotKept();
    return true;
}

void endGame()
{
    engine::Director* director = engine::Director::shared();
    // Scenes are dropped while the backend and host are still set, so their teardown can still
    // reach both.
    director->reset();
    director->setBackend(nullptr);
    HostBridge::setShared(nullptr);
}
