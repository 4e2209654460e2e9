#pragma once

#include "engine/math/Geometry.h"

#include <string>

class AppGlobals;

// The art a frame is drawn with: small (320 x 480 pixels, "sheets/sd") for frames up to 320 pixels
// wide, medium (640 x 960, "sheets/hd") for wider ones.
struct ScreenClass {
    engine::Size resourceSize;
    std::string spriteSheetFolder;
};

ScreenClass screenClassForFrameWidth(float frameWidth);

// The head of the launch, run when the host reports that the application finished launching,
// once the director draws on the host's view:
//   1. the design resolution of the frame's shape (ScreenShape): 320 x (320 / W * H) for a portrait
//      W x H pixel frame, no border;
//   2. the content scale factor of the screen class (1 small, 2 medium), chosen by the frame's
//      pixels per design point as a portrait frame's width is;
//   3. English selected on `globals` (the shared instance, whose first use has already adopted the
//      device language), so the host hears "en" last;
//   4. "Loading Sprite Frames": the class's "shared-0.plist" to "shared-2.plist" into the sprite
//      frame cache, and its folder kept on `globals`; a sheet that is missing is logged and skipped;
//   5. both databases opened (AppGlobals::initializeDatabase).
// The launch then goes on with the configuration, the profile, the packs, the statistics, the
// sounds and the theme manager, and runs the first scene; the caller does that after this returns.
void runLaunchHead(AppGlobals* globals);
