/*
 * Ties a page to the multiplexer above it and to the navigation bar added below it as a child.
 */
#include "menus/PageNavigation.h"

#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "ui/pages/MultiplexMenu.h"

void switchPage(engine::Node* page, unsigned index)
{
    // Looks at the direct parent alone; a null page, or one nested inside another node, ends in
    // the log and nothing is switched.
    auto* multiplex = page ? dynamic_cast<MultiplexMenu*>(page->getParent()) : nullptr;
    if (!multiplex) {
        engine::log("Menus: page %u asked for from a page outside the menu scene", index);
        return;
    }
    multiplex->switchTo(index);
}

NavigationBar* addNavigationBar(MenuLayer* page, NavigationBarDelegate* delegate, unsigned titleId,
                                const std::string& title, int zOrder)
{
    NavigationBar* bar = NavigationBar::barWithTitle(AppGlobals::sharedAppGlobals()->getLocalizeString(titleId, title));
    if (!bar) {
        engine::log("Menus: no navigation bar for %s", title.c_str());
        return nullptr;
    }
    bar->setDelegate(delegate);
    page->addChild(bar, zOrder);
    return bar;
}
