#include "engine/touch/Finger.h"

#include "engine/director/Director.h"

namespace engine {

void Finger::down(Point framePixel)
{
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
