/*
 * Turns progress t, where 1 is the end, into a node's position, scale or rotation. Each factory
 * stores the goal, startWithTarget() reads the node's current value, and update() works out the
 * new value from the two, so a start has to come before the first update. The relative moves also
 * remember the position they wrote last, which tells them how far something else has moved the
 * node in between.
 */
#include "engine/actions/ActionTransform.h"

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

namespace {
Point lerp(const Point& a, const Point& b, float t)
{
    // std::lerp returns exactly b at t = 1, which a + (b - a) * t may miss through rounding.
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
}
}  // namespace

MoveTo* MoveTo::create(float duration, const Point& position)
{
    auto* action = new MoveTo();
    action->end_ = position;
    return createAutoreleased(action, action->initWithDuration(duration));
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    target_->setPosition(lerp(start_, end_, t));
}

MoveBy* MoveBy::create(float duration, const Point& offset)
{
    auto* action = new MoveBy();
    action->offset_ = offset;
    return createAutoreleased(action, action->initWithDuration(duration));
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    written_ = start_;
}

void MoveBy::update(float t)
{
    // Any difference from the last write is movement from elsewhere and shifts the start. With an
    // offset of 100 and a last write of 30, a node found at 35 moves the start from 0 to 5, so the
    // move now ends at 105.
    start_ = start_ + (target_->getPosition() - written_);
    written_ = lerp(start_, start_ + offset_, t);
    target_->setPosition(written_);
}

JumpBy* JumpBy::create(float duration, const Point& offset, float height, int jumps)
{
    auto* action = new JumpBy();
    return createAutoreleased(action, action->init(duration, offset, height, jumps));
}

bool JumpBy::init(float duration, const Point& offset, float height, int jumps)
{
    // Zero jumps are accepted: hop then stays 0 and the node slides along the straight line.
    if (jumps < 0) {
        log("JumpBy: invalid number of jumps %d", jumps);
        return false;
    }
    offset_ = offset;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    written_ = start_;
}

void JumpBy::update(float t)
{
    start_ = start_ + (target_->getPosition() - written_);
    // Each hop is a parabola that starts and ends on the straight line from start to end.
    float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The factor 4 makes the peak equal height_, as hop = 0.5 gives 4 * 0.5 * 0.5 = 1. With 2
    // jumps the first peak is at t = 0.25, and at t = 1 hop is 0, so the node lands on the end
    // point.
    float lift = height_ * 4 * hop * (1 - hop);
    // written_ includes the lift; otherwise the next update would take the lift for outside
    // movement.
    written_ = lerp(start_, start_ + offset_, t) + Point(0, lift);
    target_->setPosition(written_);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleTo();
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return createAutoreleased(action, action->initWithDuration(duration));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    target_->setScaleX(std::lerp(startX_, endX_, t));
    target_->setScaleY(std::lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    auto* action = new ScaleBy();
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    return createAutoreleased(action, action->initWithDuration(duration));
}

void ScaleBy::startWithTarget(Node* target)
{
    // Must run first, because the end is computed from the start scale read here: a scale of 2
    // with a factor of 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* action = new RotateTo();
    action->end_ = degrees;
    return createAutoreleased(action, action->initWithDuration(duration));
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // std::remainder picks the nearest equal turn, from -180 to 180. From 350 to 10 the difference
    // of -340 becomes 20, so the node turns on to 370 and the last update writes 10.
    turn_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t)
{
    // The turn ends on an angle equal to the end angle up to whole turns; the last update
    // writes the end angle itself.
    target_->setRotation(t >= 1 ? end_ : start_ + turn_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* action = new RotateBy();
    action->turn_ = degrees;
    return createAutoreleased(action, action->initWithDuration(duration));
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    // The turn is not reduced, so 720 makes two full turns. Rotation set by something else
    // meanwhile is overwritten.
    target_->setRotation(std::lerp(start_, start_ + turn_, t));
}

}  // namespace engine
