/*
 * Fades through a colour with a curtain layer above both scenes. One action sequence on the
 * curtain drives it: fade in, swap the scenes, fade out, finish.
 */
#include "engine/transition/TransitionFade.h"

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/nodes/Layer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* transition = new TransitionFade();
    return createAutoreleased(transition, transition->initWithDuration(duration, scene, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(duration, scene))
        return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter()
{
    TransitionScene::onEnter();
    // The base class draws the in scene after the out scene, so it must stay hidden until the
    // swap.
    getInScene()->setVisible(false);
    LayerColor* curtain = LayerColor::create(Color4B(color_.r, color_.g, color_.b, 0));
    addChild(curtain, 0, kCurtainTag);
    // With a duration of 2 seconds the scenes swap at 1, under a fully opaque curtain.
    float half = getDuration() / 2;
    curtain->runAction(Sequence::create({FadeIn::create(half), CallFunc::create(this, &TransitionScene::hideOutShowIn),
                                         FadeOut::create(half), CallFunc::create(this, &TransitionScene::finish)}));
}

void TransitionFade::onExit()
{
    TransitionScene::onExit();
    // Also reached when the transition is replaced midway, with the curtain still in place.
    if (Node* curtain = getChildByTag(kCurtainTag))
        removeChild(curtain, true);
}

}  // namespace engine
