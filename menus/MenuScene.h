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
    // The menus opening on `page` instead of the one AppGlobals::menuPageToShow names.
    static MenuScene* createOnPage(unsigned page);
    // False when a page cannot be made.
    bool init() override;
    bool initOnPage(unsigned page);
    // Makes the background and the pages again for the new window shape, on the page shown.
    void designSizeChanged() override;

    MultiplexMenu* getMultiplex() const { return multiplex_.get(); }

protected:
    MenuScene() = default;

private:
    void addBackground();
    bool addPages(unsigned page);

    engine::RefPtr<MultiplexMenu> multiplex_;
};
