/*
 * Makes the menu scene and puts it in place of the running one; if it cannot be made, the failure
 * is logged and nothing is replaced.
 */
#include "game/dialogs/MenuSceneChange.h"

#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/MenuScene.h"

void openMenuScene()
{
    unsigned page = AppGlobals::sharedAppGlobals()->getMenuPageToShow();
    MenuScene* menus = MenuScene::create();
    if (!menus) {
        engine::log("Menu scene on page %u cannot be made", page);
        return;
    }
    engine::log("Menu scene on page %u", page);
    engine::Director::shared()->replaceScene(menus);
}
