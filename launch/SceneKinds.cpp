/*
 * Gives the router a maker for each scene kind; no scene is built at registration. The menu page
 * is read before MenuScene::create runs, and used here only for logging.
 */
#include "launch/SceneKinds.h"

#include "app/AppGlobals.h"
#include "app/SceneRouter.h"
#include "engine/base/Log.h"
#include "game/Game.h"
#include "menus/MenuScene.h"

void registerSceneKinds()
{
    registerScene(SceneKind::Menus, []() -> engine::Scene* {
        unsigned page = AppGlobals::sharedAppGlobals()->getMenuPageToShow();
        MenuScene* menus = MenuScene::create();
        if (menus)
            engine::log("Menu scene on page %u", page);
        return menus;
    });
    registerScene(SceneKind::Game, [] { return Game::scene(); });
}
