/*
 * Holds a finger's current and previous place in frame pixels, converting to design points on
 * request.
 */
#include "engine/touch/Touch.h"

#include "engine/director/Director.h"

namespace engine {

Touch* Touch::create(int id)
{
    auto* touch = new Touch(id);
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(Point locationInView)
{
    // The first call has no earlier place, so both are equal and the delta is zero.
    previous_ = started_ ? location_ : locationInView;
    location_ = locationInView;
    started_ = true;
}

Point Touch::getLocation() const
{
    return Director::shared()->convertToGL(location_);
}

Point Touch::getPreviousLocation() const
{
    return Director::shared()->convertToGL(previous_);
}

}  // namespace engine
