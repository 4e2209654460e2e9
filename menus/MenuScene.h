#pragma once

#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "ui/pages/MultiplexMenu.h"

// The scene of every menu page: the menu background covering the window, bottom-centred, and the
// eleven pages (MenuPage) in a multiplexer, opening on the page AppGlobals::menuPageToShow names.
// Each page is tagged with its MenuPage number, so tag paths name it: {kSceneTag, kMultiplexTag, page, ...}.
class MenuScene : public engine::Scene {
public:
    static constexpr int kSceneTag = 17;
    static constexpr int kMultiplexTag = 4097;
    static constexpr int kMultiplexZOrder = 1;

    static MenuScene* create();
    // The menus opening on `page` instead of the one AppGlobals::menuPageToShow names; when they
    // replace the menus `replaced` (a theme change), each page continues the depth of its twin there.
    static MenuScene* createOnPage(unsigned page, const MenuScene* replaced = nullptr);
    // False when a page cannot be made.
    bool init() override;
    // Makes the background and the pages again for the new window shape, on the page shown.
    void designSizeChanged() override;

    MultiplexMenu* getMultiplex() const { return multiplex_.get(); }

protected:
    MenuScene() = default;

private:
    void addBackground();
    // `before`, the pages being replaced, hands each new page its depth; with `inPlace` the page
    // shown stays where it is instead of sliding in.
    bool addPages(unsigned page, const MultiplexMenu* before, bool inPlace);

    engine::RefPtr<MultiplexMenu> multiplex_;
};
