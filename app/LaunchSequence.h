#pragma once

#include <functional>

namespace engine {
class Scene;
}
class AppGlobals;

// The steps of the launch that the layers above this one supply.
struct LaunchSteps {
    // Creates the theme manager from the configured theme (AppGlobals::initializeThemeManager,
    // which the theme engine defines); without it the launch has no theme manager (logged).
    std::function<void(AppGlobals*)> initializeThemeManager;
    // Makes the scene the game opens on; null when it cannot.
    std::function<engine::Scene*()> firstScene;
};

// The launch after its head (runLaunchHead), on the shared AppGlobals:
//   0. a users database that did not open, is not readable or holds no table is replaced by a
//      copy of the shipped one in memory;
//   1. the older version's "game.sav" and "game.cfg" imported and moved aside;
//   2. the configuration (which loads the saved theme's sprite sheets);
//   3. the profile; 4. the four packs; 5. the statistics;
//   6. the theme's sounds preloaded;
//   7. the 48-bit random generator seeded with the time in seconds;
//   8. the move record files of the packs; 9. the saved version;
//  10. the theme manager (steps.initializeThemeManager);
//  11. the scores of the achievements front;
//  12. the first scene run (steps.firstScene).
// Every step logs its start and end lines. Returns true when the first scene runs, which is the
// success reported to the host.
bool runLaunchSequence(AppGlobals* globals, const LaunchSteps& steps);

// The application leaves the screen: the frame loop stops and sound effects pause. Nothing is
// saved here; every change was written when it was made.
void applicationDidEnterBackground();
// Back on the screen: the frame loop and the sound effects go on.
void applicationWillEnterForeground();
