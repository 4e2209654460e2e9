/*
 * Fits the director to the screen and loads the shared art before the databases are opened. The
 * order matters: the screen shape gives the pixels per point, these choose the screen class, and
 * the class gives the scale factor and sheet folder.
 */
#include "app/LaunchHead.h"

#include "app/AppGlobals.h"
#include "app/ScreenShape.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "host/HostBridge.h"

namespace {

constexpr float kDesignWidth = 320;
constexpr int kSharedSheetCount = 3;

}  // namespace

ScreenClass screenClassForFrameWidth(float frameWidth)
{
    // A width of exactly 320 still takes the small art.
    if (frameWidth > 320)
        return {engine::Size(640, 960), "sheets/hd"};
    return {engine::Size(320, 480), "sheets/sd"};
}

void runLaunchHead(AppGlobals* globals)
{
    engine::Director* director = engine::Director::shared();
    ScreenShape shape = applyScreenShape();
    // With 2 pixels per point the width is 640, which selects "sheets/hd" and a scale factor of
    // 640 / 320 = 2; with 1 it is 320, "sheets/sd" and 1.
    ScreenClass screen = screenClassForFrameWidth(shape.pixelsPerPoint * kDesignWidth);
    director->setContentScaleFactor(screen.resourceSize.width / kDesignWidth);

    globals->setCurrentLanguage(kLanguageEnglish);

    engine::log("Loading Sprite Frames");
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (int sheet = 0; sheet < kSharedSheetCount; ++sheet)
        frames.addSpriteFramesWithFile(screen.spriteSheetFolder + "/shared-" + std::to_string(sheet) + ".plist");
    globals->setSpriteSheetFolder(screen.spriteSheetFolder);

    globals->initializeDatabase();
}
