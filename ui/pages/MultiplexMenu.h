#pragma once

#include "engine/nodes/LayerMultiplex.h"
#include "ui/pages/MenuLayer.h"

#include <initializer_list>

// The menu scene's pages: shows one of them at a time and keeps every one alive, with its depth
// and content, for as long as it lives. A page switches to another with switchTo(index) from the
// operation its slide-out ends with; the page shown next slides in as it enters the stage.
class MultiplexMenu : public engine::LayerMultiplex {
public:
    // The pages in that order (null entries are skipped), showing the first.
    static MultiplexMenu* layerWithLayers(std::initializer_list<MenuLayer*> pages);

    // Builds every page's content (MenuLayer::initMenus), in page order.
    void initMenus();

protected:
    MultiplexMenu() = default;
};
