#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

#include <cstdint>

namespace engine {

// Timed changes of a node's opacity and colour, through Node::setOpacity and Node::setColor.
// Each starts from the node's value when it starts.

// Changes the opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool init(float duration, uint8_t opacity);

private:
    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    FadeIn() = default;
};

// Fades to full transparency.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    FadeOut() = default;
};

// Changes the colour to a value.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo() = default;

    Color3B start_;
    Color3B end_;
};

}  // namespace engine
