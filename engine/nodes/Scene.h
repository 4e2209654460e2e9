#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what the director shows. It covers the window and ignores its anchor for placement.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // Transitions hold two scenes and drive their enter and exit callbacks themselves.
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
};

}  // namespace engine
