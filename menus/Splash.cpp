/*
 * Puts up a splash layer and then replaces its scene with the menus. scene() wraps the layer for
 * the director, onEnter() schedules showMenus() once, and showMenus() builds the menu scene and
 * hands it to a fade.
 */
#include "menus/Splash.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/transition/TransitionFade.h"
#include "menus/MenuScene.h"

using engine::Director;

engine::Scene* Splash::scene()
{
    Splash* splash = Splash::create();
    if (!splash)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(kSceneTag);
    scene->addChild(splash);
    return scene;
}

Splash* Splash::create()
{
    auto* splash = new Splash();
    return engine::createAutoreleased(splash, splash->init());
}

bool Splash::init()
{
    if (!Layer::init())
        return false;
    engine::Size win = Director::shared()->getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), win.width, win.height), 0);
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("splash.png")) {
        picture->setPosition(win.width / 2, win.height / 2);
        addChild(picture, 1);
    } else {
        engine::log("Splash: no sprite frame splash.png");
    }
    return true;
}

void Splash::onEnter()
{
    Layer::onEnter();
    // Even with a delay of 0 this waits for the scheduler; a direct call would build the menus
    // while this scene is still entering.
    scheduleOnce(&Splash::showMenus, 0);
}

void Splash::showMenus(float)
{
    MenuScene* menus = MenuScene::create();
    // Without a menu scene the splash simply stays up, and this entry makes no further attempt.
    if (!menus) {
        engine::log("Splash: the menu scene cannot be made");
        return;
    }
    if (engine::Scene* fade = engine::TransitionFade::create(kFadeDuration, menus))
        Director::shared()->replaceScene(fade);
}
