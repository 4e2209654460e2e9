#pragma once

#include "desktop/DesktopHost.h"
#include "desktop/window/GameWindow.h"
#include "desktop/window/VideoStart.h"
#include "desktop/window/WindowRunner.h"
#include "engine/director/Director.h"
#include "engine/director/RenderBackend.h"
#include "engine/scheduler/Scheduler.h"
#include "support/LaunchFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace window_testing {

// What a test does at one moment of the window loop: events pushed into SDL's queue, then `wait`
// seconds of the loop, then `then` (checks, or more set-up).
struct WindowStep {
    std::vector<SDL_Event> events;
    float wait = 0.1f;
    std::function<void()> then = {};
};

inline SDL_Event keyDown(SDL_Keycode code, uint16_t mod = KMOD_NONE)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    return event;
}

inline SDL_Event wheel(int x, int y, float notchesAway)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = static_cast<Sint32>(notchesAway);
    event.wheel.preciseY = notchesAway;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

inline SDL_Event mouse(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

inline SDL_Event controllerButton(SDL_GameControllerButton button, bool down = true)
{
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

inline SDL_Event controllerAxis(SDL_GameControllerAxis axis, int16_t value)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

// The game launched with the desktop's host (its alerts drawn above the scenes), played by the
// window loop itself from events pushed into SDL's queue on SDL's dummy video driver.
class WindowFixture : public testing_support::LaunchFixture {
protected:
    // A loop that has not finished its steps after this many seconds is stopped.
    static constexpr float kTimeLimit = 60;

    void SetUp() override
    {
        LaunchFixture::SetUp();
        desktopHost.setDataDirectory(databases.path());
        HostBridge::setShared(&desktopHost);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        ASSERT_TRUE(desktop::startWindowVideo());
        window = desktop::GameWindow::create(640, 960, true, writable.file("window.plist"));
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        desktopHost.setShowsAlerts(false);
        LaunchFixture::TearDown();
        engine::Director::shared()->setBackend(nullptr);
        window.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // The launch on a 640x960 frame, ending with the scene `firstScene` makes. The frame is the
    // offscreen one, which tests can read; the events come through SDL's queue all the same.
    void launchWindow(std::function<engine::Scene*()> firstScene)
    {
        engine::Director::shared()->setBackend(engine::SoftwareBackend::create(640, 960));
        globals()->init();
        desktopHost.setShowsAlerts(true);
        ASSERT_TRUE(launchGame(desktopHost, firstScene));
        step();
    }

    // Runs the window loop through the steps, then closes the window as a player would. The loop
    // may end sooner when the game itself ends.
    void play(std::vector<WindowStep> steps)
    {
        engine::Director* director = engine::Director::shared();
        Feeder feeder(std::move(steps));
        director->getScheduler().scheduleUpdate(&feeder, INT_MIN + 1, [&feeder](float dt) { feeder.update(dt); },
                                                false);
        desktop::runWindowLoop(desktopHost, *window);
        director->getScheduler().unscheduleUpdate(&feeder);
        EXPECT_LT(feeder.elapsed, kTimeLimit) << "the steps did not finish in time";
        finished = feeder.next >= feeder.steps.size() + 1;
    }

    desktop::DesktopHost desktopHost;
    std::unique_ptr<desktop::GameWindow> window;
    // Whether play() went through every step.
    bool finished = false;

private:
    struct Feeder : engine::Ref {
        explicit Feeder(std::vector<WindowStep> s) : steps(std::move(s)) {}
        ~Feeder() override = default;

        void update(float dt)
        {
            elapsed += dt;
            if (elapsed >= kTimeLimit)
                return quit();
            if (elapsed < due || next > steps.size())
                return;
            if (next > 0 && steps[next - 1].then)
                steps[next - 1].then();
            if (next == steps.size()) {
                ++next;
                return quit();
            }
            for (SDL_Event event : steps[next].events)
                SDL_PushEvent(&event);
            due = elapsed + steps[next].wait;
            ++next;
        }
        static void quit()
        {
            SDL_Event event{};
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
        }

        std::vector<WindowStep> steps;
        size_t next = 0;
        float due = 0;
        float elapsed = 0;
    };
};

}  // namespace window_testing
