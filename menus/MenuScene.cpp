/*
 * Builds the menu scene: a background, then one page for every MenuPage number inside a
 * multiplexer. The different entry points all end in addPages, which makes the pages, lets each
 * take over state from its predecessor, switches to the wanted page and then builds the menus. A
 * change of window shape runs the same path again with the old multiplexer as the source of that
 * state.
 */
#include "menus/MenuScene.h"

#include "app/AppGlobals.h"
#include "app/ScreenShape.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/CreditsMenu.h"
#include "menus/InstructionsMenu.h"
#include "menus/MainMenu.h"
#include "menus/OptionsMenu.h"
#include "menus/PlayMenu.h"
#include "menus/PuzzleMenu.h"
#include "menus/PuzzleModeMenu.h"
#include "menus/PuzzlePackMenu.h"
#include "menus/PuzzleSubpackMenu.h"
#include "menus/StatisticsMenu.h"
#include "menus/ThemePlayMenu.h"
#include "menus/ThemesMenu.h"
#include "ui/WallStrips.h"

#include <initializer_list>

MenuScene* MenuScene::create()
{
    auto* scene = new MenuScene();
    return engine::createAutoreleased(scene, scene->init());
}

MenuScene* MenuScene::createOnPage(unsigned page, const MenuScene* replaced)
{
    auto* scene = new MenuScene();
    // Scene::init is called directly because MenuScene::init would add the pages itself, on the
    // page AppGlobals names.
    bool made = scene->Scene::init();
    if (made) {
        scene->setTag(kSceneTag);
        made = scene->addPages(page, replaced ? replaced->getMultiplex() : nullptr, false);
    }
    return engine::createAutoreleased(scene, made);
}

bool MenuScene::init()
{
    if (!Scene::init())
        return false;
    setTag(kSceneTag);
    return addPages(AppGlobals::sharedAppGlobals()->getMenuPageToShow(), nullptr, false);
}

void MenuScene::designSizeChanged()
{
    unsigned page = multiplex_ ? multiplex_->getEnabledLayerIndex() : 0;
    // This reference keeps the old pages alive after they leave the scene, since addPages still
    // reads them. The background is removed with them because addPages adds it anew.
    engine::RefPtr<MultiplexMenu> before = std::move(multiplex_);
    removeAllChildrenWithCleanup(true);
    if (!addPages(page, before.get(), true))
        engine::log("MenuScene: the pages cannot be made again for the new window shape");
}

bool MenuScene::addPages(unsigned page, const MultiplexMenu* before, bool inPlace)
{
    addBackground();
    // In page order (MenuPage).
    std::initializer_list<MenuLayer*> pages = {
        MainMenu::create(),          PlayMenu::create(),         PuzzleModeMenu::create(), PuzzlePackMenu::create(),
        PuzzleSubpackMenu::create(), PuzzleMenu::create(),       OptionsMenu::create(),    ThemesMenu::create(),
        ThemePlayMenu::create(),     InstructionsMenu::create(), CreditsMenu::create(),   StatisticsMenu::create(),
    };
    int number = 0;
    for (MenuLayer* page : pages) {
        if (!page) {
            engine::log("MenuScene: a page cannot be made");
            return false;
        }
        // The twin is the old page with the same number, so the list order must match MenuPage. In
        // a rebuild with page 6 showing, page 6 alone gets inPlace as true; the other pages get
        // false.
        if (auto* twin = before ? dynamic_cast<MenuLayer*>(before->getLayer(number)) : nullptr)
            page->continueFrom(*twin, inPlace && number == static_cast<int>(before->getEnabledLayerIndex()));
        page->setTag(number++);
    }
    multiplex_ = MultiplexMenu::layerWithLayers(pages);
    if (!multiplex_)
        return false;
    if (page != 0)
        multiplex_->switchTo(page);
    // The menus are built after continueFrom has run on the pages and the wanted page is chosen,
    // but before the multiplexer joins the scene.
    multiplex_->initMenus();
    addChild(multiplex_.get(), kMultiplexZOrder, kMultiplexTag);
    return true;
}

void MenuScene::addBackground()
{
    // The relax wallpaper of the game screen, in step with a design column in the middle, and a
    // soft glow behind the pages.
    engine::Size win = engine::Director::shared()->getWinSize();
    // A missing wallpaper or glow does not stop the scene: the pages are still added over whatever
    // background could be made.
    if (engine::Node* wall = wallStrips("relaxwall.png", win, (win.width - ScreenShape::kDesignWidth) / 2))
        addChild(wall);
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("menubg.png");
    if (!glow) {
        engine::log("MenuScene: no sprite frame menubg.png");
        return;
    }
    glow->setPosition(win.width / 2, win.height / 2);
    addChild(glow);
}
