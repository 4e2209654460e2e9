#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {

// An outline drawn round another node, wherever that node is in the tree: at every frame the ring
// takes the target's bounding box (in the ring's parent's space) and hides while the target is off
// the stage or hidden. The ring's colour is the outline's.
class FocusRing : public Node {
public:
    static constexpr float kThickness = 3;
    // How far the outline stands off the target's box.
    static constexpr float kMargin = 2;

    static FocusRing* create();
    bool init() override;

    void setTarget(Node* target);
    Node* getTarget() const { return target_.get(); }
    // Whether the ring shows round a target this frame.
    bool isShown() const;

    bool carriesColor() const override { return true; }
    void visit(Renderer& renderer, const DrawState& parent) override;
    void draw(Renderer& renderer, const DrawState& self) override;

protected:
    FocusRing() = default;

private:
    void follow();

    RefPtr<Node> target_;
};

}  // namespace engine
