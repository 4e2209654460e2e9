/*
 * Builds the short motions and frame animations that the entrances chain together. The builders
 * start nothing: the caller places the result in a sequence or runs it on a node. Those that show
 * pictures look them up in the engine's shared caches and return null when something is not
 * loaded, so their result may need a check. Only hideForFadeIn changes a node directly.
 */
#include "game/dialogs/SolvedActions.h"

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <vector>

namespace solved_actions {

engine::ActionInterval* bob(float rise, float seconds)
{
    return engine::Sequence::create(
        {engine::MoveBy::create(seconds, {0, rise}), engine::MoveBy::create(seconds, {0, -rise})});
}

// The result has no end, so it is run by itself and nothing can follow it in a sequence.
engine::Action* forever(engine::ActionInterval* action)
{
    return engine::RepeatForever::create(action);
}

engine::ActionInterval* turns(float seconds, std::initializer_list<float> degrees)
{
    // Each turn is relative to the one before, so {60, -60} at 0.8 s returns to the starting angle
    // after 1.6 s.
    std::vector<engine::ActionInterval*> steps;
    for (float angle : degrees)
        steps.push_back(engine::RotateBy::create(seconds, angle));
    return engine::Sequence::create(steps);
}

engine::Animation* animation(std::initializer_list<std::string> names, float seconds, bool restore)
{
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    std::vector<engine::SpriteFrame*> loaded;
    for (const std::string& name : names) {
        // One missing frame gives up the whole animation instead of shortening it.
        if (!cache.hasSpriteFrame(name)) {
            engine::log("Solved dialog: no frame %s", name.c_str());
            return nullptr;
        }
        loaded.push_back(cache.spriteFrameByName(name));
    }
    return engine::Animation::create(loaded, seconds, restore);
}

engine::ActionInterval* frames(std::initializer_list<std::string> names, float seconds)
{
    engine::Animation* loaded = animation(names, seconds, false);
    return loaded ? engine::Animate::create(loaded) : nullptr;
}

engine::ActionInterval* cached(const std::string& name)
{
    engine::Animation* animation = engine::AnimationCache::shared().animationByName(name);
    return animation ? engine::Animate::create(animation) : nullptr;
}

engine::ActionInterval* fadeInMovingBy(float fade, float move, const engine::Point& offset)
{
    // A spawn lasts as long as its longest part: a fade of 0.3 s with a move of 0.4 s holds up the
    // next step for 0.4 s.
    return engine::Spawn::create({engine::FadeIn::create(fade), engine::MoveBy::create(move, offset)});
}

engine::ActionInterval* fadeInMovingTo(float fade, float move, const engine::Point& place)
{
    return engine::Spawn::create({engine::FadeIn::create(fade), engine::MoveTo::create(move, place)});
}

engine::ActionInterval* fadeInGrowing(float fade, float grow, float scale)
{
    return engine::Spawn::create({engine::FadeIn::create(fade), engine::ScaleTo::create(grow, scale)});
}

void hideForFadeIn(engine::Node* node)
{
    // Both settings are needed, since a fade changes only the opacity and a node left invisible
    // would stay unseen.
    node->setOpacity(0);
    node->setVisible(true);
}

}  // namespace solved_actions
