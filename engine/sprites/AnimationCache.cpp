/*
 * Keeps animations in one shared map that holds a reference to each until it is replaced or
 * removed.
 */
#include "engine/sprites/AnimationCache.h"

#include "engine/base/Log.h"

namespace engine {

AnimationCache& AnimationCache::shared()
{
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) {
        log("AnimationCache: no animation to add as '%s'", name.c_str());
        return;
    }
    // Replacing an entry drops the map's reference to the old animation.
    animations_[name] = animation;
}

void AnimationCache::removeAnimation(const std::string& name)
{
    animations_.erase(name);
}

void AnimationCache::removeAllAnimations()
{
    animations_.clear();
}

Animation* AnimationCache::animationByName(const std::string& name) const
{
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        log("AnimationCache: animation '%s' not found", name.c_str());
        return nullptr;
    }
    // The map keeps its reference; a caller that needs the animation after its removal must retain
    // it.
    return it->second.get();
}

}  // namespace engine
