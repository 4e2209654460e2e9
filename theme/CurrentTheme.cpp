#include "theme/CurrentTheme.h"

#include "app/AppGlobals.h"
#include "theme/ThemeManager.h"

ThemeManager* currentTheme()
{
    return AppGlobals::sharedAppGlobals()->getThemeManager();
}

void styleNode(engine::Node* node, const std::string& page, const std::string& element)
{
    ThemeManager* theme = currentTheme();
    if (theme && node)
        theme->setNode(node, page, element);
}
