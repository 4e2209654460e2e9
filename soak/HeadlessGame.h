#pragma once

#include "desktop/DesktopHost.h"
#include "desktop/headless/HeadlessDriver.h"

#include "engine/nodes/Scene.h"

#include <functional>
#include <memory>
#include <string>

class Game;

namespace soak {

// Points the file lookup at the build's resources beside the program; false, with `error` set,
// when there are none.
bool useResourcesBesideProgram(std::string& error);

// The game launched as the desktop program launches it headless: the build's resources found beside
// the program, the shipped databases placed in the data directory, an offscreen frame (640 x 960
// unless told otherwise) stepped at 1/60 s and the whole launch sequence, its alerts drawn as overlays. The launch ends on the
// scene `firstScene` makes (by default an empty one) with its first frame drawn; showGame puts the
// game scene up. One at a time; going away shuts the game down as the program does.
class HeadlessGame {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    // Null, with `error` set, when the game cannot be launched on the directory.
    static std::unique_ptr<HeadlessGame> launch(const std::string& dataDir, std::string& error,
                                                std::function<engine::Scene*()> firstScene = {},
                                                int width = kWidth, int height = kHeight);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Puts the profile in `mode` at the position, saves it and runs a new game scene, which starts
    // that puzzle. Null when the scene cannot be made.
    Game* showGame(unsigned mode, unsigned pack, unsigned puzzle);

    desktop::HeadlessDriver& driver() { return *driver_; }
    desktop::DesktopHost& host() { return host_; }

private:
    HeadlessGame() = default;
    bool start(const std::string& dataDir, std::string& error, std::function<engine::Scene*()> firstScene, int width,
               int height);

    desktop::DesktopHost host_;
    std::unique_ptr<desktop::HeadlessDriver> driver_;
    bool platformStarted_ = false;
};

}  // namespace soak
