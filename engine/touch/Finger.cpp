/*
 * Turns the presses, moves and releases of one pointer into touches for the dispatcher. A press
 * makes a touch that is held until release or cancel, and holding it is also the "down" state, so
 * moves and releases without a press do nothing.
 */
#include "engine/touch/Finger.h"

#include "engine/director/Director.h"

#include <SDL_events.h>
#include <SDL_mouse.h>

namespace engine {

namespace {

Point pixel(int x, int y)
{
    return Point(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

bool Finger::followMouse(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT)
            return false;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            down(pixel(event.button.x, event.button.y));
        else
            up(pixel(event.button.x, event.button.y));
        return true;
    case SDL_MOUSEMOTION:
        // Motion with the button up belongs to no gesture and is left to the caller.
        if (!touch_)
            return false;
        move(pixel(event.motion.x, event.motion.y));
        return true;
    default: return false;
    }
}

void Finger::down(Point framePixel)
{
    // A second press without a release ends the old touch first, so that its claims in the
    // dispatcher are closed.
    if (touch_)
        up(framePixel);
    // The pointer takes over from the keyboard.
    Director::shared()->getKeyDispatcher().getFocus().clear();
    touch_ = Touch::create(nextId_++);
    touch_->setTouchInfo(framePixel);
    Director::shared()->getTouchDispatcher().touchesBegan({touch_.get()});
}

void Finger::move(Point framePixel)
{
    if (!touch_)
        return;
    touch_->setTouchInfo(framePixel);
    Director::shared()->getTouchDispatcher().touchesMoved({touch_.get()});
}

void Finger::up(Point framePixel)
{
    if (!touch_)
        return;
    // Taken out of the member before delivery, so that handlers already see the finger as up and
    // cannot end this touch twice. The local reference keeps it alive meanwhile.
    RefPtr<Touch> touch = std::move(touch_);
    touch->setTouchInfo(framePixel);
    Director::shared()->getTouchDispatcher().touchesEnded({touch.get()});
}

void Finger::cancel()
{
    if (!touch_)
        return;
    RefPtr<Touch> touch = std::move(touch_);
    Director::shared()->getTouchDispatcher().touchesCancelled({touch.get()});
}

}  // namespace engine
