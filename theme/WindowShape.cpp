/*
 * Brings the design area, the global screen flag, the theme and the running scene in line with a
 * frame of a new size. The steps run from the source of the values to their users: the scene comes
 * last because its layout should see the new design area and the reloaded theme.
 */
#include "theme/WindowShape.h"

#include "app/AppGlobals.h"
#include "app/ScreenShape.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"

void followFrameShape()
{
    engine::Director* director = engine::Director::shared();
    ScreenShape shape = applyScreenShape();
    engine::Size frame = director->getFrameSize();
    engine::log("Screen: the frame is now %.0f x %.0f pixels, a %s design area of %.0f x %.0f points",
                static_cast<double>(frame.width), static_cast<double>(frame.height),
                shape.landscape ? "landscape" : "portrait", static_cast<double>(shape.design.width),
                static_cast<double>(shape.design.height));
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    globals->takeTallScreen();
    // Before a theme exists there is nothing to reload. The theme takes the new screen first, so
    // that reloadProperties works for the new shape.
    if (ThemeManager* theme = currentTheme()) {
        theme->takeScreen();
        theme->reloadProperties(configuredThemeId());
    }
    // Without a running scene no layout is needed yet.
    if (engine::Scene* scene = director->getRunningScene())
        scene->designSizeChanged();
}
