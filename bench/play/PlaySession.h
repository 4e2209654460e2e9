#pragma once

#include "soak/HeadlessGame.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

class Game;
class PuzzleMenu;

namespace play_bench {

// The headless game (640 x 960 unless told otherwise) on a fresh temporary data directory holding the shipped databases,
// launched once for the whole program, with what the benchmarks do to it: switch the theme, put up
// the game scene or the puzzle browser, find where a node shows on the frame.
class PlaySession {
public:
    // Launches the game; false (with `error`) when it cannot be launched.
    static bool start(int width, int height, std::string& error);
    static void stop();
    static PlaySession& shared();

    desktop::HeadlessDriver& driver() { return game_->driver(); }

    // Stores the theme in the configuration and makes the theme manager load it, as the themes
    // page does; the next scene built takes its look.
    void useTheme(int theme);
    // The game scene in `mode` on the puzzle, built and drawn once; null when it cannot be made.
    Game* showGame(unsigned mode, unsigned pack, unsigned puzzle);
    // The menu scene opened on the page (a MenuPage number, the main menu past its first fade-in),
    // built and drawn once; null when it cannot be made.
    engine::Layer* showMenuPage(uint32_t page);
    // The same on the puzzle browser of the pack's sub-pack.
    PuzzleMenu* showBrowser(unsigned pack, unsigned subPack);

    // Frame pixels of a point in the node's own space.
    static engine::Point framePixelOf(const engine::Node& node, const engine::Point& local);

private:
    PlaySession() = default;

    std::unique_ptr<soak::HeadlessGame> game_;
    std::string dataDir_;
    // The game's log lines, kept in the data directory while the program runs.
    std::ofstream log_;
};

}  // namespace play_bench
