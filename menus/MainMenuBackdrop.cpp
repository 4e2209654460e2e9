/*
 * Builds the main menu's background as one container node of the window's size. The ground band
 * comes first and decides whether there is a backdrop at all. The drapes and the sky are optional,
 * and each is looked for before it is used. Ground and sky go through the same helper, which
 * differs for them just in the edge it aligns to.
 */
#include "menus/MainMenuBackdrop.h"

#include "app/ScreenShape.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "ui/WallStrips.h"

#include <string>

namespace {

constexpr const char* kGround = "titleground.png";
constexpr const char* kSky = "titlesky.png";
constexpr const char* kDrape = "titledrape.png";

// Whether the theme ships the optional picture file; asking is no cause for a missing-file notice.
bool hasPictureFile(const std::string& name)
{
    // The notice flag belongs to the shared FileUtils, so its previous value is put back rather
    // than simply set to true.
    engine::FileUtils& files = engine::FileUtils::shared();
    bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    bool found = files.isFileExist(files.fullPathForFilename(name));
    files.setPopupNotify(notify);
    return found;
}

// The strips of the picture across the window's width, their bottom edge on the window's bottom
// (or their top edge on its top).
engine::Node* band(const std::string& picture, const engine::Size& window, bool atTop)
{
    // The last argument is the left edge of a design column centred in the window; it is negative
    // when the window is narrower than the design width.
    engine::Node* strips = wallStrips(picture, engine::Size(window.width, 0), (window.width - ScreenShape::kDesignWidth) / 2);
    if (!strips || strips->getChildren().empty())
        return strips;
    // The node's y is the strips' middle line: for strips 100 high in a window 768 high it is 50
    // at the bottom and 718 at the top.
    float height = strips->getChildren().front()->getContentSize().height;
    strips->setPosition(0, atTop ? window.height - height / 2 : height / 2);
    return strips;
}

void addDrapes(engine::Node* backdrop, const engine::Size& window)
{
    for (bool right : {false, true}) {
        engine::Sprite* drape = engine::Sprite::createWithSpriteFrameName(kDrape);
        if (!drape)
            return;
        drape->setFlipX(right);
        // The anchor is the window corner's own side, so a drape of any size hangs exactly from
        // its corner.
        drape->setAnchorPoint(engine::Point(right ? 1.0f : 0.0f, 1));
        drape->setPosition(right ? window.width : 0, window.height);
        backdrop->addChild(drape);
    }
}

}  // namespace

engine::Node* mainMenuBackdrop(const engine::Size& window)
{
    engine::Node* ground = band(kGround, window, false);
    if (!ground) {
        engine::log("MainMenu: no ground band %s", kGround);
        return nullptr;
    }
    engine::Node* backdrop = engine::Node::create();
    backdrop->setContentSize(window);
    backdrop->addChild(ground);
    if (engine::SpriteFrameCache::shared().hasSpriteFrame(kDrape))
        addDrapes(backdrop, window);
    if (hasPictureFile(kSky))
        if (engine::Node* sky = band(kSky, window, true))
            backdrop->addChild(sky);
    return backdrop;
}
