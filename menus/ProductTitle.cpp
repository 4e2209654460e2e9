/*
 * Chooses the title by theme id: 1 and 2 have strings of their own, any other id takes string 0.
 */
#include "menus/ProductTitle.h"

#include "app/AppGlobals.h"
#include "theme/CurrentTheme.h"

localizedString productTitle()
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    switch (configuredThemeId()) {
    case 1: return globals->getLocalizeString(304, "Lumetta in Tarnix");
    case 2: return globals->getLocalizeString(305, "Rosabel in Tarnix");
    default: return globals->getLocalizeString(0, "Pombi in Tarnix");
    }
}
