#include "web/WebLoop.h"

#include "app/LaunchSequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "web/WebHost.h"

#include <emscripten.h>

#include <algorithm>

namespace web {

using engine::Director;

namespace {

// A long stall (a hidden page, a debugger) must not make animations jump ahead.
constexpr double kLongestStep = 0.1;

engine::Point point(int x, int y)
{
    return engine::Point(static_cast<float>(x), static_cast<float>(y));
}

bool isBackKey(SDL_Keycode key)
{
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

}  // namespace

void WebLoop::start()
{
    lastFrame_ = emscripten_get_now();
    // 0: at the display's own rate, from the browser's animation frames.
    emscripten_set_main_loop_arg(&WebLoop::frameOf, this, 0, false);
}

void WebLoop::frame()
{
    Director* director = Director::shared();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    double now = emscripten_get_now();
    double dt = std::min(kLongestStep, (now - lastFrame_) / 1000.0);
    lastFrame_ = now;
    if (!director->isEnded() && director->isAnimating())
        director->step(static_cast<float>(dt));
    if (director->isEnded())
        end();
}

void WebLoop::handle(const SDL_Event& event)
{
    switch (event.type) {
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
        if (!event.key.repeat && isBackKey(event.key.keysym.sym))
            back();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_LEAVE)
            finger_.cancel();
        break;
    default: break;
    }
}

void WebLoop::back()
{
    if (!host_.hasOpenAlert())
        Director::shared()->getKeypadDispatcher().dispatchBackClicked();
}

void WebLoop::setVisible(bool visible)
{
    if (visible == !inBackground_)
        return;
    inBackground_ = !visible;
    if (inBackground_) {
        finger_.cancel();
        engine::log("Page: hidden; the game goes to the background");
        applicationDidEnterBackground();
    } else {
        engine::log("Page: shown; the game comes back to the foreground");
        lastFrame_ = emscripten_get_now();
        applicationWillEnterForeground();
    }
}

void WebLoop::end()
{
    engine::log("Page: the game has ended");
    finger_.cancel();
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.tarnixEnded)
            Module.tarnixEnded();
    });
}

}  // namespace web
