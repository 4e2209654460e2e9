#include "desktop/window/WindowRunner.h"

#include "desktop/Finger.h"
#include "engine/director/Director.h"

#include <SDL.h>

#include <algorithm>

namespace desktop {

using engine::Director;

namespace {

// A long stall (a dragged window, a breakpoint) must not make animations jump ahead.
constexpr double kLongestStep = 0.1;

class WindowLoop {
public:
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
            double frameTime = (SDL_GetPerformanceCounter() - now) / frequency;
            double remaining = director->getAnimationInterval() - frameTime;
            if (remaining > 0.001)
                SDL_Delay(static_cast<uint32_t>(remaining * 1000));
        }
        finger_.cancel();
        return 0;
    }

private:
    void handle(const SDL_Event& event)
    {
        Director* director = Director::shared();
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
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                                      event.key.keysym.sym == SDLK_AC_BACK))
                director->getKeypadDispatcher().dispatchBackClicked();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                finger_.cancel();
            break;
        default: break;
        }
    }

    static engine::Point point(int x, int y) { return engine::Point(static_cast<float>(x), static_cast<float>(y)); }

    Finger finger_;
};

}  // namespace

int runWindowLoop()
{
    WindowLoop loop;
    return loop.run();
}

}  // namespace desktop
