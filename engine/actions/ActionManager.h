#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node. Actions are retained while they run; a target is retained
// while it has actions. Each step runs the targets in the order they got their first action and
// each target's actions in the order they were added; a paused target's actions do not advance.
// Actions added or removed during a step take effect safely: an action added while stepping
// first runs in the next step, one removed is never stepped again. A removed action, finished or
// not, is stopped and released.
class ActionManager : public Ref {
public:
    static ActionManager* create();

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Whether a step would advance any action: some target that is not paused has one.
    bool hasActiveActions() const;
    void update(float dt);

private:
    struct Element;
    ActionManager() = default;
    ~ActionManager() override;

    Element* find(Node* target) const;
    // Takes the action at `index` out of the element and stops it; the element goes when it is
    // left empty, unless a step is running (then the step's end removes it).
    void removeAt(Element* element, size_t index);
    // After a step: drops the slots of removed actions and the elements left without actions.
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<Node*, Element*> byTarget_;
    bool updating_ = false;
};

}  // namespace engine
