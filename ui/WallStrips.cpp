/*
 * Tiles a window with copies of one picture, working out the first position from the wanted strip
 * edge and adding strips until the right side is covered.
 */
#include "ui/WallStrips.h"

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

engine::Node* wallStrips(const std::string& pictureFile, const engine::Size& window, float left)
{
    engine::Sprite* first = engine::Sprite::create(pictureFile);
    float step = first ? first->getContentSize().width - kWallStripOverlap : 0;
    // A step of zero or less would keep x from ever reaching the window's width.
    if (!first || step <= 0) {
        engine::log("Wallpaper: no strip %s", pictureFile.c_str());
        return nullptr;
    }
    engine::Node* wall = engine::Node::create();
    wall->setContentSize(window);
    // Goes back from left by whole steps to a start in (-step, 0]: left 30 with step 98 gives -68,
    // and the next strip begins at 30.
    float x = left - std::ceil(left / step) * step;
    for (engine::Sprite* strip = first; x < window.width; x += step) {
        if (!strip)
            strip = engine::Sprite::create(pictureFile);
        strip->setAnchorPoint(engine::Point(0, 0.5f));
        strip->setPosition(x, window.height / 2);
        wall->addChild(strip);
        strip = nullptr;
    }
    return wall;
}
