/*
 * Runs the game in its window until the director ends, each turn handling events, stepping the
 * director by the time that passed and then sleeping. Events are offered to the window first, then
 * to the player input, and what neither uses is handled here. The counter value of the last step
 * is carried from turn to turn, through the idle wait too, so that no stretch of time is stepped
 * twice.
 */
#include "desktop/window/WindowRunner.h"

#include "app/LaunchSequence.h"
#include "desktop/DesktopHost.h"
#include "desktop/window/GameWindow.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/keys/PlayerInput.h"
#include "theme/WindowShape.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::Director;

namespace {

// A long stall (a dragged window, a breakpoint) must not make animations jump ahead.
constexpr double kLongestStep = 0.1;
// Waits at least this long are waits for an event alone.
constexpr double kLongestWait = 24 * 60 * 60;

class WindowLoop {
public:
    WindowLoop(DesktopHost& host, GameWindow& window) : window_(window), input_(host) {}

    int run()
    {
        Director* director = Director::shared();
        uint64_t last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!director->isEnded()) {
            SDL_Event event;
            // When nothing animates, the first call blocks until an event comes. After that event
            // the loop only polls, so the rest of the queue is drained without blocking again.
            bool waitForEvent = !director->isAnimating();
            while (waitForEvent ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) {
                handle(event);
                waitForEvent = false;
                if (director->isEnded())
                    break;
            }
            if (director->isEnded())
                break;
            uint64_t now = SDL_GetPerformanceCounter();
            // A stall of 3 seconds steps only 0.1, and since last still moves to now, the rest is
            // dropped rather than made up later.
            double dt = std::min(kLongestStep, (now - last) / frequency);
            last = now;
            // Asked anew, because the events just handled may have started or stopped the
            // animation.
            if (director->isAnimating())
                director->step(static_cast<float>(dt));
            double idle = director->isAnimating() ? director->secondsUntilNextStep() : 0;
            // The idle wait has already slept and stepped, so the frame delay below is skipped.
            if (idle > 0) {
                last = waitIdle(idle, last, frequency);
                continue;
            }
            // Time spent on the step counts towards the frame: with an interval of 1/60 second and
            // 6 ms used, the delay is 10 ms. A remainder of a millisecond or less is not slept.
            double frameTime = (SDL_GetPerformanceCounter() - now) / frequency;
            double remaining = director->getAnimationInterval() - frameTime;
            if (remaining > 0.001)
                SDL_Delay(static_cast<uint32_t>(remaining * 1000));
        }
        input_.cancelFinger();
        // Saving reads the live window's flags, so it must happen while the window still exists.
        window_.remember();
        return 0;
    }

private:
    // Nothing moves: sleeps until an event comes or the next scheduled callback is due, then steps
    // the whole wait at once, before any event is handled, so the game's clock and timers keep real
    // time and what an event starts begins at its beginning. Returns when that step was taken.
    static uint64_t waitIdle(double seconds, uint64_t last, double frequency)
    {
        // The null argument leaves the event in the queue for the loop to handle after the step.
        // Rounding up keeps a wait of 0.4 ms from becoming 0 and waking before the callback is
        // due; the day's limit also keeps the milliseconds within an int.
        if (seconds >= kLongestWait)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
        uint64_t now = SDL_GetPerformanceCounter();
        Director::shared()->step(static_cast<float>((now - last) / frequency));
        return now;
    }

    void handle(const SDL_Event& event)
    {
        Director* director = Director::shared();
        // The window goes first, so the full-screen keys do not reach the game as key presses.
        if (window_.handle(event) || input_.handle(event))
            return;
        switch (event.type) {
        case SDL_QUIT: director->end(); break;
        case SDL_WINDOWEVENT: handleWindow(event.window.event); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: director->setNeedsDraw(); break;
        default: break;
        }
    }

    void handleWindow(uint8_t windowEvent)
    {
        switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST: input_.cancelFinger(); break;
        case SDL_WINDOWEVENT_EXPOSED: Director::shared()->setNeedsDraw(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The press is cancelled and the new shape passed on only when followWindowSize
            // returns true; with another kind of backend, or a false answer, the scene is just
            // drawn again.
            if (auto* backend = dynamic_cast<engine::WindowBackend*>(Director::shared()->getBackend());
                backend && backend->followWindowSize()) {
                input_.cancelFinger();
                followFrameShape();
            }
            Director::shared()->setNeedsDraw();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!inBackground_) {
                input_.cancelFinger();
                inBackground_ = true;
                engine::log("Window: minimized; the game goes to the background");
                applicationDidEnterBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // The event also comes when a maximized window returns to its ordinary size, so
            // drawing is asked for even if the game was not in the background.
            Director::shared()->setNeedsDraw();
            if (inBackground_) {
                inBackground_ = false;
                engine::log("Window: restored; the game comes back to the foreground");
                applicationWillEnterForeground();
            }
            break;
        default: break;
        }
    }

    GameWindow& window_;
    engine::PlayerInput input_;
    // True from the background call until the foreground call, which keeps the two paired: a
    // second minimize, or a restore without a minimize, calls neither.
    bool inBackground_ = false;
};

}  // namespace

int runWindowLoop(DesktopHost& host, GameWindow& window)
{
    WindowLoop loop(host, window);
    return loop.run();
}

}  // namespace desktop
