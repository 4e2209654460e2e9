/*
 * Builds a multiplex from menu pages and passes content building on to each of them.
 */
#include "ui/pages/MultiplexMenu.h"

#include <vector>

MultiplexMenu* MultiplexMenu::layerWithLayers(std::initializer_list<MenuLayer*> pages)
{
    auto* multiplex = new MultiplexMenu();
    std::vector<engine::Layer*> layers(pages.begin(), pages.end());
    return engine::createAutoreleased(multiplex, multiplex->initWithLayers(layers));
}

void MultiplexMenu::initMenus()
{
    // Null entries were skipped, so the indexes may be lower than in the list given.
    for (unsigned i = 0; i < getLayerCount(); ++i)
        if (auto* page = dynamic_cast<MenuLayer*>(getLayer(i)))
            page->initMenus();
}
