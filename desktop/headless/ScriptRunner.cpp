/*
 * Replays the commands in order on the driver, the host and the shared director, and stops at the
 * first one that fails. The line number kept in each command is used for the error message.
 * Operands are read by index with no count check here, so each command must already hold the
 * numbers its kind needs when it arrives.
 */
#include "desktop/headless/ScriptRunner.h"

#include "engine/director/Director.h"
#include "engine/keys/KeyDelivery.h"
#include "engine/keys/SdlKeys.h"

#include <cstdio>

namespace desktop {

int runScript(HeadlessDriver& driver, const std::vector<ScriptCommand>& commands, const std::string& shotsDir,
              DesktopHost& host)
{
    using K = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        // An earlier command may have ended the game; the rest are then dropped and the run still
        // counts as a success.
        if (engine::Director::shared()->isEnded())
            return 0;
        const auto& n = c.numbers;
        switch (c.kind) {
        case K::Tap: driver.tap(n[0], n[1]); break;
        case K::TapNode:
        case K::DragNode: {
            std::optional<engine::Point> centre = driver.visibleNodeCentre(c.tagPath);
            if (!centre) {
                std::fprintf(stderr, "tarnix: line %d: no visible node at that tag path\n", c.line);
                return 1;
            }
            if (c.kind == K::TapNode) {
                driver.tap(centre->x, centre->y);
                break;
            }
            // The centre is in frame pixels but the offsets are design points, so both are scaled
            // by the same factor: at 2 pixels per point, a DX of 30 drags 60 pixels.
            float pixelsPerPoint = engine::Director::shared()->designToFrameTransform().a;
            driver.drag(centre->x, centre->y, centre->x + n[0] * pixelsPerPoint, centre->y + n[1] * pixelsPerPoint,
                        n.size() > 2 ? n[2] : 0.25f);
            break;
        }
        case K::Drag: driver.drag(n[0], n[1], n[2], n[3], n.size() > 4 ? n[4] : 0.25f); break;
        case K::Back:
            // With an alert open the step is still taken, only without the back press.
            if (host.hasOpenAlert())
                driver.step();
            else
                driver.back();
            break;
        case K::Key:
            // The result is dereferenced at once, so the name must be one that keyPressNamed
            // knows.
            engine::deliverKey(*engine::keyPressNamed(c.name), host);
            driver.step();
            break;
        case K::Paste:
            if (!host.hasOpenAlert())
                engine::Director::shared()->getKeypadDispatcher().dispatchTextPasted(c.name);
            driver.step();
            break;
        case K::Wait: driver.advance(n[0]); break;
        case K::Shot: {
            std::string path = shotsDir + "/" + c.name + ".png";
            if (!driver.screenshot(path)) {
                std::fprintf(stderr, "tarnix: line %d: cannot write screenshot '%s'\n", c.line, path.c_str());
                return 1;
            }
            break;
        }
        case K::Alert:
            if (!host.answerAlert(static_cast<int>(n[0]))) {
                std::fprintf(stderr, "tarnix: line %d: no alert is open to answer\n", c.line);
                return 1;
            }
            driver.step();
            break;
        case K::Quit: return 0;
        }
    }
    return 0;
}

}  // namespace desktop
