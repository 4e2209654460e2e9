#pragma once

#include "engine/nodes/Node.h"
#include "engine/touch/Finger.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Plays the game without a display: the software backend at a fixed 1/60 s step, a finger and
// the back key driven by calls. Coordinates are frame pixels from the top-left, as a person
// points. Scripts and scene tests use it alike.
class HeadlessDriver {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    // Puts the director on an offscreen frame of the given size; null (logged) when it cannot.
    static std::unique_ptr<HeadlessDriver> create(int width, int height);

    // Runs whole frames: `frames` steps, or as many as `seconds` takes (rounded to the nearest step).
    void step(int frames = 1);
    void advance(float seconds);
    static int framesFor(float seconds);

    // A touch down and up at one point, one frame apart, then one more frame.
    void tap(float x, float y);
    // Down at the start, moves spread over `seconds`, up at the end, then one more frame.
    void drag(float x1, float y1, float x2, float y2, float seconds = 0.25f);
    void touchDown(float x, float y) { finger_.down({x, y}); }
    void touchMove(float x, float y) { finger_.move({x, y}); }
    void touchUp(float x, float y) { finger_.up({x, y}); }
    // The back key, then one frame.
    void back();

    // Writes the last drawn frame.
    bool screenshot(const std::string& path) const;
    // Follows tags from the running scene: {4098, 7} is the child tagged 7 of the scene's child 4098.
    engine::Node* findNode(const std::vector<int>& tagPath) const;
    // The frame pixel at the centre of the node the path finds, when it and every parent are
    // visible; none otherwise.
    std::optional<engine::Point> visibleNodeCentre(const std::vector<int>& tagPath) const;

private:
    HeadlessDriver() = default;

    engine::Finger finger_;
};

}  // namespace desktop
