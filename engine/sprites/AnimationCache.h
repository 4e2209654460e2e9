#pragma once

#include "engine/base/RefPtr.h"
#include "engine/sprites/Animation.h"

#include <map>
#include <string>

namespace engine {

// Animations by name, for the whole run.
class AnimationCache {
public:
    static AnimationCache& shared();

    // Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    // Null (logged) when no animation has the name.
    Animation* animationByName(const std::string& name) const;

private:
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
