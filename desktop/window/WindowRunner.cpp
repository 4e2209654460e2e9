#include "desktop/window/WindowRunner.h"

#include "app/LaunchSequence.h"
#include "desktop/DesktopHost.h"
#include "desktop/KeyCommands.h"
#include "desktop/input/Gamepad.h"
#include "desktop/input/KeyInput.h"
#include "desktop/window/GameWindow.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/touch/Finger.h"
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
    WindowLoop(const DesktopHost& host, GameWindow& window) : host_(host), window_(window) {}

    int run()
    {
        Director* director = Director::shared();
        uint64_t last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!director->isEnded()) {
            SDL_Event event;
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
            double dt = std::min(kLongestStep, (now - last) / frequency);
            last = now;
            if (director->isAnimating())
                director->step(static_cast<float>(dt));
            double idle = director->isAnimating() ? director->secondsUntilNextStep() : 0;
            if (idle > 0) {
                last = waitIdle(idle, last, frequency);
                continue;
            }
            double frameTime = (SDL_GetPerformanceCounter() - now) / frequency;
            double remaining = director->getAnimationInterval() - frameTime;
            if (remaining > 0.001)
                SDL_Delay(static_cast<uint32_t>(remaining * 1000));
        }
        finger_.cancel();
        window_.remember();
        return 0;
    }

private:
    // Nothing moves: sleeps until an event comes or the next scheduled callback is due, then steps
    // the whole wait at once, before any event is handled, so the game's clock and timers keep real
    // time and what an event starts begins at its beginning. Returns when that step was taken.
    static uint64_t waitIdle(double seconds, uint64_t last, double frequency)
    {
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
        if (window_.handle(event))
            return;
        switch (event.type) {
        case SDL_QUIT: director->end(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                finger_.down(point(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (finger_.isDown())
                finger_.move(point(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                finger_.up(point(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
            if (std::optional<engine::KeyPress> press = keyPressFor(event.key))
                deliverKey(*press, host_);
            if (!host_.hasOpenAlert())
                dispatchKey(director->getKeypadDispatcher(), keyCommandFor(event.key));
            break;
        case SDL_MOUSEWHEEL: {
            float notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1.0f : -1.0f);
            deliverWheel(point(event.wheel.mouseX, event.wheel.mouseY), notches, host_);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: gamepad_->handle(event); break;
        case SDL_WINDOWEVENT: handleWindow(event.window.event); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: director->setNeedsDraw(); break;
        default: break;
        }
    }

    void handleWindow(uint8_t windowEvent)
    {
        switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST: finger_.cancel(); break;
        case SDL_WINDOWEVENT_EXPOSED: Director::shared()->setNeedsDraw(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (auto* backend = dynamic_cast<engine::WindowBackend*>(Director::shared()->getBackend());
                backend && backend->followWindowSize()) {
                finger_.cancel();
                followFrameShape();
            }
            Director::shared()->setNeedsDraw();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!inBackground_) {
                finger_.cancel();
                inBackground_ = true;
                engine::log("Window: minimized; the game goes to the background");
                applicationDidEnterBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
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

    // Redo and paste; the key input above delivers the back key with every other key.
    static void dispatchKey(engine::KeypadDispatcher& keypad, KeyCommand command)
    {
        switch (command) {
        case KeyCommand::Redo: keypad.dispatchRedoClicked(); break;
        case KeyCommand::Paste: {
            char* text = SDL_GetClipboardText();
            keypad.dispatchTextPasted(text ? text : "");
            SDL_free(text);
            break;
        }
        case KeyCommand::Back:
        case KeyCommand::None: break;
        }
    }
    static engine::Point point(int x, int y) { return engine::Point(static_cast<float>(x), static_cast<float>(y)); }

    const DesktopHost& host_;
    GameWindow& window_;
    engine::Finger finger_;
    engine::RefPtr<Gamepad> gamepad_ = Gamepad::create(host_);
    bool inBackground_ = false;
};

}  // namespace

int runWindowLoop(const DesktopHost& host, GameWindow& window)
{
    WindowLoop loop(host, window);
    return loop.run();
}

}  // namespace desktop
