/*
 * Fades and tints a node by blending bytes between a start value and an end value. The end is
 * fixed at creation, the start is read from the node in startWithTarget, and update writes the
 * blend for progress t.
 */
#include "engine/actions/ActionColor.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

namespace {
uint8_t lerpByte(uint8_t a, uint8_t b, float t)
{
    // Rounds to the nearest byte instead of cutting off: from 0 to 255 at t 0.5 gives 127.5,
    // stored as 128. At t 1 the result is exactly b.
    return static_cast<uint8_t>(std::lround(std::lerp(static_cast<float>(a), static_cast<float>(b), t)));
}
}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* action = new FadeTo();
    return createAutoreleased(action, action->init(duration, opacity));
}

bool FadeTo::init(float duration, uint8_t opacity)
{
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so a fade later in a sequence continues from the opacity
    // left by the earlier ones.
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    target_->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn();
    return createAutoreleased(action, action->init(duration, 255));
}

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut();
    return createAutoreleased(action, action->init(duration, 0));
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    auto* action = new TintTo();
    action->end_ = Color3B(red, green, blue);
    return createAutoreleased(action, action->initWithDuration(duration));
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t)
{
    target_->setColor(Color3B(lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)));
}

}  // namespace engine
