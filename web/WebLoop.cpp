#include "web/WebLoop.h"

#include "app/LaunchSequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/RenderBackend.h"
#include "theme/WindowShape.h"
#include "web/WebHost.h"

#include <emscripten.h>

#include <algorithm>

namespace web {

using engine::Director;

namespace {

// A long stall (a hidden page, a debugger) must not make animations jump ahead.
constexpr double kLongestStep = 0.1;

// The frame's size and its pixels per design point, which the page needs to find the game's
// nodes on the page.
EM_JS(void, tellPageTheFrame, (double width, double height, double pixelsPerPoint), {
    if (Module.tarnixFrame)
        Module.tarnixFrame(width, height, pixelsPerPoint);
});

// SDL fits the canvas's pixels to its size on the page at the page's resize.
EM_JS(void, fitCanvasToPage, (), {
    window.dispatchEvent(new Event("resize"));
});

}  // namespace

WebLoop::WebLoop(WebHost& host) : host_(host), input_(host) {}

void WebLoop::start()
{
    // The game was launched on a portrait frame of the medium screen class; the canvas now takes
    // the page's size, and the frame follows it before the first frame is drawn.
    fitCanvasToPage();
    followCanvasSize();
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
    if (input_.handle(event) || event.type != SDL_WINDOWEVENT)
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_LEAVE: input_.cancelFinger(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: followCanvasSize(); break;
    default: break;
    }
}

void WebLoop::followCanvasSize()
{
    Director* director = Director::shared();
    if (auto* backend = dynamic_cast<engine::WindowBackend*>(director->getBackend()); backend && backend->followWindowSize()) {
        input_.cancelFinger();
        followFrameShape();
    }
    engine::Size frame = director->getFrameSize();
    tellPageTheFrame(frame.width, frame.height, director->designToFrameTransform().a);
    director->setNeedsDraw();
}

void WebLoop::back()
{
    if (!host_.hasOpenAlert())
        Director::shared()->getKeypadDispatcher().dispatchBackClicked();
}

void WebLoop::paste(const std::string& text)
{
    if (!host_.hasOpenAlert())
        Director::shared()->getKeypadDispatcher().dispatchTextPasted(text);
}

void WebLoop::setVisible(bool visible)
{
    if (visible == !inBackground_)
        return;
    inBackground_ = !visible;
    if (inBackground_) {
        input_.cancelFinger();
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
    input_.cancelFinger();
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.tarnixEnded)
            Module.tarnixEnded();
    });
}

}  // namespace web
