/*
 * Steps the running actions of each target once per update and removes those that are done. Each
 * target has one element, owned by elements_ and indexed by byTarget_, which must change together.
 * Actions may add or remove others while they are stepped, so during an update removal only
 * empties a slot, and compact erases empty slots and elements afterwards. Outside an update,
 * removal erases at once.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"

#include <algorithm>

namespace engine {

struct ActionManager::Element {
    struct Slot {
        RefPtr<Action> action;  // null once removed during a step
        bool fresh = false;     // added during the running step, which skips it
    };

    // Retained, so a node stays alive while it has an element here.
    RefPtr<Node> target;
    std::vector<Slot> slots;
    bool paused = false;
};

ActionManager* ActionManager::create()
{
    auto* manager = new ActionManager();
    return createAutoreleased(manager, true);
}

ActionManager::~ActionManager()
{
    // Stopping clears the target pointer of actions that are also retained elsewhere.
    removeAllActions();
}

ActionManager::Element* ActionManager::find(Node* target) const
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager: no action or no target to add");
        return;
    }
    // An action holds a single target and one run's progress, so it cannot run twice at once.
    if (action->getTarget()) {
        log("ActionManager: the action is already running");
        return;
    }
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        // `paused` counts only for a new element; a target that already has one keeps its present
        // state.
        created->paused = paused;
        element = created.get();
        elements_.push_back(std::move(created));
        byTarget_[target] = element;
    }
    // The slot is in place before the action starts, so the action can already be found and
    // removed from inside its own start. During an update it is marked fresh and gets its first
    // delta in the next one.
    element->slots.push_back({action, updating_});
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* element, size_t index)
{
    // The local reference keeps the action alive until its stop() has returned, even if the slot
    // held the last one.
    RefPtr<Action> action = std::move(element->slots[index].action);
    std::unique_ptr<Element> emptied;
    if (!updating_) {
        element->slots.erase(element->slots.begin() + static_cast<std::ptrdiff_t>(index));
        if (element->slots.empty()) {
            byTarget_.erase(element->target.get());
            auto it = std::find_if(elements_.begin(), elements_.end(),
                                   [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
            // Keeps the element, and with it the target, alive past the erase until the function
            // returns.
            emptied = std::move(*it);
            elements_.erase(it);
        }
    }
    // Stopped while its target is still held; both are released after the lists are consistent.
    action->stop();
}

void ActionManager::removeAllActions()
{
    // All actions are moved out before the first is stopped, because a stop may call back into the
    // manager and change the lists being walked.
    std::vector<RefPtr<Action>> removed;
    for (auto& element : elements_)
        for (auto& slot : element->slots)
            if (slot.action)
                removed.push_back(std::move(slot.action));
    std::vector<std::unique_ptr<Element>> emptied;
    // During an update the elements must stay, since update holds a pointer to the current one;
    // compact drops them later.
    if (!updating_) {
        emptied.swap(elements_);
        byTarget_.clear();
    }
    for (auto& action : removed)
        action->stop();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element)
        return;
    std::vector<RefPtr<Action>> removed;
    for (auto& slot : element->slots)
        if (slot.action)
            removed.push_back(std::move(slot.action));
    std::unique_ptr<Element> emptied;
    if (!updating_) {
        byTarget_.erase(target);
        auto it = std::find_if(elements_.begin(), elements_.end(),
                               [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
        emptied = std::move(*it);
        elements_.erase(it);
    }
    for (auto& action : removed)
        action->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    // The original target is used because it outlasts stop(). A child of a compound action has one
    // too but no slot, so nothing is removed for it.
    Element* element = find(action->getOriginalTarget());
    if (!element)
        return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action.get() == action) {
            removeAt(element, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element)
        return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        // Removes only the first match, in the order of adding; others with the same tag keep
        // running.
        if (element->slots[i].action && element->slots[i].action->getTag() == tag) {
            removeAt(element, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    if (Element* element = find(target))
        for (const auto& slot : element->slots)
            if (slot.action && slot.action->getTag() == tag)
                return slot.action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const
{
    Element* element = find(target);
    if (!element)
        return 0;
    return static_cast<size_t>(std::count_if(element->slots.begin(), element->slots.end(),
                                             [](const Element::Slot& slot) { return slot.action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::hasActiveActions() const
{
    return std::any_of(elements_.begin(), elements_.end(), [](const std::unique_ptr<Element>& element) {
        return !element->paused && std::any_of(element->slots.begin(), element->slots.end(),
                                                [](const Element::Slot& slot) { return slot.action.get() != nullptr; });
    });
}

void ActionManager::update(float dt)
{
    // A nested update would step actions twice, and its compact would erase elements that the
    // outer loop still uses.
    if (updating_) {
        log("ActionManager: update called from inside a step");
        return;
    }
    updating_ = true;
    // Indices, not iterators: actions run during the step may add targets and actions. Nothing
    // is erased before the step ends, and elements stay where they are in memory.
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* element = elements_[i].get();
        // Size and pause state are read again each time: an action that pauses its own target
        // holds back the target's remaining actions in this same step.
        for (size_t j = 0; j < element->slots.size() && !element->paused; ++j) {
            if (element->slots[j].fresh || !element->slots[j].action)
                continue;
            // The action may remove itself while it is stepped; this reference keeps it alive
            // until isDone has been asked.
            RefPtr<Action> action = element->slots[j].action;
            action->step(dt);
            // The slot is looked up again, as added actions may have moved the vector's storage.
            // If the step removed the action, the slot is empty and the action has already been
            // stopped.
            if (element->slots[j].action.get() == action.get() && action->isDone()) {
                removeAt(element, j);
                // A motion too slow to draw at each step is drawn where it ends.
                Director::shared()->setNeedsDraw();
            }
        }
    }
    // Cleared before compact, so that calls caused by released nodes erase directly instead of
    // leaving empty slots behind.
    updating_ = false;
    compact();
}

void ActionManager::compact()
{
    // Emptied elements are collected here and destroyed on return, so their targets are released
    // only when both lists are consistent again.
    std::vector<std::unique_ptr<Element>> emptied;
    for (auto& element : elements_) {
        std::erase_if(element->slots, [](const Element::Slot& slot) { return !slot.action; });
        for (auto& slot : element->slots)
            slot.fresh = false;
        if (element->slots.empty()) {
            byTarget_.erase(element->target.get());
            emptied.push_back(std::move(element));
        }
    }
    std::erase_if(elements_, [](const std::unique_ptr<Element>& element) { return !element; });
}

}  // namespace engine
