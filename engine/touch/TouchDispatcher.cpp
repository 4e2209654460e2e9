/*
 * Routes touches through the targeted handlers and then gives what is left to the standard ones. A
 * targeted handler that accepts a touch when it begins records it as claimed, and later phases
 * reach that handler only for its claimed touches. During delivery the lists are locked: additions
 * and removals queue up and are applied in order afterwards. Each list entry holds one reference
 * to its delegate, taken on insertion and given back on removal.
 */
#include "engine/touch/TouchDispatcher.h"

#include "engine/director/Director.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    Handler handler;
    handler.delegate = delegate;
    handler.targeted = delegate;
    handler.priority = priority;
    handler.swallows = swallowsTouches;
    // An insertion now would shift the indices the delivery loop is using. The delegate is
    // retained only when the queued entry is inserted, so it must stay alive until then.
    if (locked_)
        pending_.push_back({true, handler});
    else
        insert(handler);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    Handler handler;
    handler.delegate = delegate;
    handler.standard = delegate;
    handler.priority = priority;
    if (locked_)
        pending_.push_back({true, handler});
    else
        insert(handler);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    if (!delegate)
        return;
    if (locked_) {
        // A delegate removed during delivery receives nothing more.
        for (auto* list : {&targeted_, &standard_})
            for (Handler& h : *list)
                if (h.delegate == delegate) {
                    h.claimed.clear();
                    // With both roles null the entry is skipped but keeps its place in the list.
                    // Its delegate pointer stays, so that the queued removal can find and release
                    // it.
                    h.targeted = nullptr;
                    h.standard = nullptr;
                }
        // Additions queued earlier are dropped. One queued after this removal is applied after it,
        // so removing and adding again leaves the delegate registered.
        std::erase_if(pending_, [delegate](const Change& c) { return c.add && c.handler.delegate == delegate; });
        Handler removal;
        removal.delegate = delegate;
        pending_.push_back({false, removal});
    } else {
        erase(delegate);
    }
}

void TouchDispatcher::removeAllDelegates()
{
    if (locked_) {
        // The clearing runs after the queued changes, so it also takes delegates added during this
        // delivery. Until then the current delegates go on receiving.
        clearPending_ = true;
        return;
    }
    // The lists are emptied before any release, so that a release that calls back finds nothing
    // left to remove twice.
    std::vector<Handler> handlers;
    for (auto* list : {&targeted_, &standard_}) {
        handlers.insert(handlers.end(), list->begin(), list->end());
        list->clear();
    }
    for (Handler& h : handlers)
        h.delegate->touchDelegateRelease();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    bool registered = false;
    for (const auto* list : {&targeted_, &standard_})
        for (const Handler& h : *list)
            if (h.delegate == delegate && (h.targeted || h.standard))
                registered = true;
    // Queued changes are replayed over the lists and the last one for the delegate decides: a
    // removal followed by an addition gives true.
    for (const Change& c : pending_)
        if (c.handler.delegate == delegate)
            registered = c.add;
    return registered;
}

void TouchDispatcher::insert(Handler handler)
{
    auto& list = handler.targeted ? targeted_ : standard_;
    // A second registration in the same list is ignored and the first priority stays. The same
    // delegate may still stand once in each list.
    for (const Handler& h : list)
        if (h.delegate == handler.delegate)
            return;
    handler.delegate->touchDelegateRetain();
    // The new handler goes after those of equal priority, which keeps the order of registration:
    // with 0, 5, 5, 10 a new 5 lands at index 3.
    auto at = std::upper_bound(list.begin(), list.end(), handler.priority,
                               [](int p, const Handler& h) { return p < h.priority; });
    list.insert(at, std::move(handler));
}

void TouchDispatcher::erase(TouchDelegate* delegate)
{
    for (auto* list : {&targeted_, &standard_}) {
        auto it = std::find_if(list->begin(), list->end(), [delegate](const Handler& h) { return h.delegate == delegate; });
        if (it != list->end()) {
            list->erase(it);
            // Each list took its own reference, so a delegate found in both is released twice.
            delegate->touchDelegateRelease();
        }
    }
}

void TouchDispatcher::applyPendingChanges()
{
    // The queue is swapped out first, so that calls made from retain or release hooks cannot alter
    // the sequence being walked.
    std::vector<Change> changes;
    changes.swap(pending_);
    for (Change& change : changes) {
        if (change.add)
            insert(std::move(change.handler));
        else
            erase(change.handler.delegate);
    }
    if (clearPending_) {
        clearPending_ = false;
        removeAllDelegates();
    }
}

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase)
{
    if (!dispatchEvents_ || touches.empty())
        return;
    // Input counts as a change in itself: the frame after it is drawn, whatever its handlers did.
    Director::shared()->setNeedsDraw();
    locked_ = true;
    std::vector<Touch*> unclaimed = touches;
    // Indices stay valid: changes to the lists wait until delivery ends.
    for (size_t i = 0; i < targeted_.size() && !unclaimed.empty(); ++i) {
        for (auto it = unclaimed.begin(); it != unclaimed.end();) {
            Handler& h = targeted_[i];
            // The delegate was removed during this delivery, perhaps by its own handler. The
            // touches it has not seen stay in the list for the next one.
            if (!h.targeted)
                break;
            Touch* touch = *it;
            bool claimed = false;
            if (phase == Phase::Began) {
                if (h.targeted->touchBegan(touch)) {
                    claimed = true;
                    targeted_[i].claimed.push_back(touch);
                }
            } else if (std::find(h.claimed.begin(), h.claimed.end(), touch) != h.claimed.end()) {
                claimed = true;
                if (phase == Phase::Moved) {
                    h.targeted->touchMoved(touch);
                } else {
                    // The claim is dropped before the callback, so the touch no longer belongs to
                    // this handler once its end is being told.
                    std::erase(h.claimed, touch);
                    if (phase == Phase::Ended)
                        h.targeted->touchEnded(touch);
                    else
                        h.targeted->touchCancelled(touch);
                }
            }
            // A swallowed touch is hidden from all later handlers. If the first handler swallows A
            // but not B, the rest see only B; a claim without swallowing hides nothing.
            if (claimed && targeted_[i].swallows)
                it = unclaimed.erase(it);
            else
                ++it;
        }
    }
    if (!unclaimed.empty()) {
        for (size_t i = 0; i < standard_.size(); ++i) {
            // Read afresh for each index, so a delegate removed by an earlier one in this loop is
            // skipped.
            StandardTouchDelegate* d = standard_[i].standard;
            if (!d)
                continue;
            switch (phase) {
            case Phase::Began: d->touchesBegan(unclaimed); break;
            case Phase::Moved: d->touchesMoved(unclaimed); break;
            case Phase::Ended: d->touchesEnded(unclaimed); break;
            case Phase::Cancelled: d->touchesCancelled(unclaimed); break;
            }
        }
    }
    // Unlocked first, because a removal of all delegates would otherwise only set its flag again.
    locked_ = false;
    applyPendingChanges();
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Began); }
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Moved); }
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Ended); }
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Cancelled); }

}  // namespace engine
