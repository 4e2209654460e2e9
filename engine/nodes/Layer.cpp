/*
 * Connects a node to the touch and keypad dispatchers and adds a variant that fills a rectangle
 * with colour. The setters store their settings at any time but touch the dispatchers only while
 * the layer is running; onEnter applies what was stored and onExit withdraws it. A change of touch
 * mode, priority or swallowing goes through a fresh registration, since those values are passed on
 * when the delegate is added.
 */
#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Layer* Layer::create()
{
    auto* layer = new Layer();
    return createAutoreleased(layer, layer->init());
}

bool Layer::init()
{
    // The anchor is ignored for placement, so the position names the bottom-left corner, while
    // scaling and turning still use the centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher& dispatcher = Director::shared()->getTouchDispatcher();
    // Swallowing is passed on only in targeted mode; the priority counts in both.
    if (touchMode_ == TouchMode::OneByOne)
        dispatcher.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    else
        dispatcher.addStandardDelegate(this, touchPriority_);
}

void Layer::reregisterTouches()
{
    // A layer that is off the stage or has touches off holds no registration to renew; the new
    // setting is read at the next one.
    if (!touchEnabled_ || !isRunning())
        return;
    // Removal comes first, so the layer is not registered twice, or under both modes after a mode
    // change.
    Director::shared()->getTouchDispatcher().removeDelegate(this);
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled)
{
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    // Off the stage the flag alone is enough, because onEnter reads it.
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        Director::shared()->getTouchDispatcher().removeDelegate(this);
}

void Layer::setTouchMode(TouchMode mode)
{
    if (touchMode_ == mode)
        return;
    touchMode_ = mode;
    reregisterTouches();
}

void Layer::setTouchPriority(int priority)
{
    if (touchPriority_ == priority)
        return;
    touchPriority_ = priority;
    reregisterTouches();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallowsTouches_ == swallows)
        return;
    swallowsTouches_ = swallows;
    reregisterTouches();
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (keypadEnabled_ == enabled)
        return;
    keypadEnabled_ = enabled;
    if (!isRunning())
        return;
    KeypadDispatcher& dispatcher = Director::shared()->getKeypadDispatcher();
    if (enabled)
        dispatcher.addDelegate(this);
    else
        dispatcher.removeDelegate(this);
}

void Layer::onEnter()
{
    if (touchEnabled_)
        registerWithTouchDispatcher();
    if (keypadEnabled_)
        Director::shared()->getKeypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    // Uses the same flags as onEnter, so only what was registered is removed.
    if (touchEnabled_)
        Director::shared()->getTouchDispatcher().removeDelegate(this);
    if (keypadEnabled_)
        Director::shared()->getKeypadDispatcher().removeDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    Size win = Director::shared()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    return createAutoreleased(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init())
        return false;
    // Must follow Layer::init, which sets the window's size.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    // The alpha becomes the node's opacity, so a later setOpacity replaces it instead of
    // multiplying with it.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const DrawState& self)
{
    // Colour and opacity come from the draw state rather than from the layer's own getters; the
    // rectangle is in local space and nodeToWorld places it.
    Color4B color(self.color.r, self.color.g, self.color.b, static_cast<uint8_t>(self.opacity));
    renderer.fillRect(Rect(Point(), getContentSize()), self.nodeToWorld, color, blend_);
}

}  // namespace engine
