/*
 * Turns taps, drags, waits and the back key into frames of the shared director. Every frame goes
 * through step with the same time step, so time advances only as far as the calls ask. create
 * installs the software backend before it hands out a driver, and gestures feed the finger and
 * then run a frame so that the scene can react.
 */
#include "desktop/headless/HeadlessDriver.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/TagPath.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::Director;

std::unique_ptr<HeadlessDriver> HeadlessDriver::create(int width, int height)
{
    auto backend = engine::SoftwareBackend::create(width, height);
    if (!backend)
        return nullptr;
    Director::shared()->setBackend(std::move(backend));
    return std::unique_ptr<HeadlessDriver>(new HeadlessDriver());
}

int HeadlessDriver::framesFor(float seconds)
{
    // 0.25 s gives 15 frames and 0.02 s gives 1; a negative time gives 0.
    return std::max(0, static_cast<int>(std::lround(seconds / kStep)));
}

void HeadlessDriver::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        Director::shared()->step(kStep);
}

void HeadlessDriver::advance(float seconds)
{
    step(framesFor(seconds));
}

void HeadlessDriver::tap(float x, float y)
{
    touchDown(x, y);
    step();
    touchUp(x, y);
    step();
}

void HeadlessDriver::drag(float x1, float y1, float x2, float y2, float seconds)
{
    // At least one move, even for a drag of no duration.
    int frames = std::max(1, framesFor(seconds));
    touchDown(x1, y1);
    step();
    for (int i = 1; i <= frames; ++i) {
        // Ends at exactly 1, so the last move lands where the finger lifts. The default 0.25 s
        // takes 17 frames: one after the press, 15 moves and one after the release.
        float t = static_cast<float>(i) / frames;
        touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        step();
    }
    touchUp(x2, y2);
    step();
}

void HeadlessDriver::back()
{
    Director::shared()->getKeypadDispatcher().dispatchBackClicked();
    step();
}

bool HeadlessDriver::screenshot(const std::string& path) const
{
    return Director::shared()->saveFrame(path);
}

engine::Node* HeadlessDriver::findNode(const std::vector<int>& tagPath) const
{
    return engine::nodeAtTagPath(tagPath);
}

std::optional<engine::Point> HeadlessDriver::visibleNodeCentre(const std::vector<int>& tagPath) const
{
    return engine::visibleCentreAtTagPath(tagPath);
}

}  // namespace desktop
