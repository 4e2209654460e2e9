/*
 * Builds the dim behind a dialog, finds the game a dialog belongs to, and passes sound names on to
 * AppGlobals.
 */
#include "game/dialogs/DialogParts.h"

#include "app/AppGlobals.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "game/Game.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"

namespace dialog_parts {

engine::LayerColor* createDimmingLayer(const std::string& page)
{
    engine::Size window = engine::Director::shared()->getWinSize();
    ThemeManager* theme = currentTheme();
    engine::Color4B color = theme ? theme->getColor4B(page, "layer-color") : engine::Color4B(0, 0, 0, 128);
    engine::LayerColor* layer = engine::LayerColor::create(color, kDimmingSide, kDimmingSide);
    layer->setPosition(kDesignArea.width * 0.5f - kDimmingSide * 0.5f, kDesignArea.height * 0.5f - kDimmingSide * 0.5f);
    // The ratio is height by width: 768 by 1024 gives 1.333 and is scaled, 320 by 480 gives 1.5
    // and is not. The width test avoids a division by zero.
    if (window.width > 0 && window.height / window.width <= kShortScreenRatio)
        layer->setScale(kShortScreenDimScale);
    return layer;
}

Game* gameOf(const engine::Node* dialog)
{
    // The game is two parents up, so callers must ask before they remove the dialog.
    engine::Node* center = dialog ? dialog->getParent() : nullptr;
    return center ? dynamic_cast<Game*>(center->getParent()) : nullptr;
}

void playSound(const std::string& name)
{
    AppGlobals::sharedAppGlobals()->playSound(name);
}

}  // namespace dialog_parts
