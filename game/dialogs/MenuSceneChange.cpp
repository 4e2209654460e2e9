#include "game/dialogs/MenuSceneChange.h"

#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/Game.h"

// The menus are not part of the game yet: the game scene opens again on the profile's puzzle.
void openMenuScene()
{
    engine::log("Menu scene not available: page %u asked for, the game starts again",
                AppGlobals::sharedAppGlobals()->getMenuPageToShow());
    if (engine::Scene* scene = Game::scene())
        engine::Director::shared()->replaceScene(scene);
}
