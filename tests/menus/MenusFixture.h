#pragma once

#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "support/LaunchFixture.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"

#include <functional>

namespace menus_testing {

using MenusHost = testing_support::RecordingHost;

// The game as it launches, with the first scene left to the test: the splash, or a menu scene
// opened on a page.
class MenusFixture : public testing_support::LaunchFixture {
protected:
    // The launch on a 640x960 frame, ending with the scene `firstScene` makes.
    void launch(std::function<engine::Scene*()> firstScene) { launchOn(640, 960, std::move(firstScene)); }

    // The launch, then a menu scene as the game's dialogs open it: after the first entrance,
    // on `page`.
    void openMenus(unsigned page)
    {
        launch([] { return engine::Scene::create(); });
        globals()->setFirstMenuShow(false);
        globals()->setMenuPageToShow(page);
        menus = MenuScene::create();
        ASSERT_NE(menus, nullptr);
        engine::Director::shared()->replaceScene(menus);
        step();
    }

    // The menu scene made again on `page` in `theme`, as the game shows it after a change of theme.
    void showMenusInTheme(unsigned theme, unsigned page)
    {
        globals()->getConfig()->setTheme(theme, true);
        currentTheme()->updateTheme(static_cast<int>(theme));
        globals()->setFirstMenuShow(false);
        menus = MenuScene::createOnPage(page);
        ASSERT_NE(menus, nullptr);
        engine::Director::shared()->replaceScene(menus);
    }

    static engine::Scene* runningScene() { return engine::Director::shared()->getRunningScene(); }

    MenuLayer* page(unsigned index) const { return dynamic_cast<MenuLayer*>(menus->getMultiplex()->getLayer(index)); }
    unsigned shownPage() const { return menus->getMultiplex()->getEnabledLayerIndex(); }
    MainMenu* mainMenu() const { return dynamic_cast<MainMenu*>(page(0)); }
    static float winWidth() { return engine::Director::shared()->getWinSize().width; }

    MenuScene* menus = nullptr;
};

}  // namespace menus_testing
