#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Geometry.h"

namespace engine {

// Timed changes of a node's position, scale and rotation. Each reads the node's value when it
// starts and reaches its end value exactly at update(1).

// Moves the node to a position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo() = default;

    Point start_;
    Point end_;
};

// Moves the node by an offset from where it is when the action starts. Movement that something
// else gives the node meanwhile is kept, so relative moves running together add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& offset);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy() = default;

    Point start_;
    Point offset_;
    Point written_;  // the position this action set last
};

// Moves the node by an offset from where it is when the action starts, in a number of equal
// parabolic hops of the given height. Like MoveBy it keeps movement from elsewhere.
class JumpBy : public ActionInterval {
public:
    // Fails (logged) for a negative number of jumps.
    static JumpBy* create(float duration, const Point& offset, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    JumpBy() = default;
    bool init(float duration, const Point& offset, float height, int jumps);

    Point start_;
    Point offset_;
    Point written_;
    float height_ = 0;
    int jumps_ = 0;
};

// Scales the node to the given horizontal and vertical scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;

    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Multiplies the node's scale, as it is when the action starts, by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;

private:
    ScaleBy() = default;

    float factorX_ = 1, factorY_ = 1;
};

// Turns the node to an angle in degrees the short way: through at most 180 degrees.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;

    float start_ = 0;
    float turn_ = 0;
    float end_ = 0;
};

// Turns the node by an angle in degrees, positive clockwise.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy() = default;

    float start_ = 0;
    float turn_ = 0;
};

}  // namespace engine
