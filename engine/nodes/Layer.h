#pragma once

#include "engine/nodes/Node.h"
#include "engine/touch/KeypadDispatcher.h"
#include "engine/touch/TouchDelegate.h"

namespace engine {

enum class TouchMode {
    AllAtOnce,  // a standard delegate: every touch nobody swallowed
    OneByOne,   // a targeted delegate: claims single touches
};

// A node that covers the window and can take touches and the back key. Registration with the
// dispatchers happens while the layer is on the stage and touch (or keypad) handling is on.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // Targeted mode only: whether a claimed touch is hidden from delegates after this one.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers with the touch dispatcher in the layer's mode; subclasses may register otherwise.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void keyBackClicked() override {}

    bool touchBegan(Touch* touch) override { return false; }

    void onEnter() override;
    void onExit() override;

    void touchDelegateRetain() override { retain(); }
    void touchDelegateRelease() override { release(); }
    void keypadDelegateRetain() override { retain(); }
    void keypadDelegateRelease() override { release(); }

protected:
    Layer() = default;

private:
    void reregisterTouches();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    bool carriesColor() const override { return true; }
    void setBlendMode(BlendMode mode) { change(blend_, mode); }
    BlendMode getBlendMode() const { return blend_; }
    void draw(Renderer& renderer, const DrawState& self) override;

protected:
    LayerColor() = default;

private:
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
