/*
 * Creates the theme manager held by AppGlobals and hands it out as its real type.
 */
#include "app/AppGlobals.h"

#include "engine/base/Log.h"
#include "theme/ThemeManager.h"

ThemeManager* AppGlobals::getThemeManager() const
{
    // Only initializeThemeManager stores into the field, and only a ThemeManager.
    return static_cast<ThemeManager*>(themeManager_.get());
}

void AppGlobals::initializeThemeManager(int theme)
{
    engine::log("Starting initializeThemeManager()...");
    themeManager_ = ThemeManager::create(theme);
    // A failed create is only logged and leaves the field null, so getThemeManager then returns
    // null.
    if (!themeManager_)
        engine::log("initializeThemeManager Failed !!!!!!!!!");
    engine::log("Done initializeThemeManager()");
}
