/*
 * Keeps one theme manager for the whole process and styles nodes through it. Until
 * initializeThemeManager has succeeded, currentTheme returns null and styleNode leaves nodes as
 * they are.
 */
#include "theme/CurrentTheme.h"

#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "theme/ThemeManager.h"

namespace {

// The one theme manager of the run, from the launch to the end of the process.
engine::RefPtr<ThemeManager>& applicationTheme()
{
    static engine::RefPtr<ThemeManager> manager;
    return manager;
}

}  // namespace

ThemeManager* currentTheme()
{
    return applicationTheme().get();
}

void initializeThemeManager(int theme)
{
    engine::log("Starting initializeThemeManager()...");
    // A second call replaces the manager, so pointers from currentTheme should not be kept across
    // it.
    applicationTheme() = ThemeManager::create(theme);
    if (!applicationTheme())
        engine::log("initializeThemeManager Failed !!!!!!!!!");
    engine::log("Done initializeThemeManager()");
}

int configuredThemeId()
{
    Config* config = AppGlobals::sharedAppGlobals()->getConfig();
    // Without a config the theme id falls back to 0.
    return config ? config->getTheme() : 0;
}

void styleNode(engine::Node* node, const std::string& page, const std::string& element)
{
    ThemeManager* theme = currentTheme();
    if (theme && node)
        theme->setNode(node, page, element);
}
