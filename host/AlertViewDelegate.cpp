/*
 * Routes alert presses through a map from integer handles to live delegates, so that a late press
 * meets a failed look-up and not a dangling pointer. Construction adds an entry, destruction
 * removes those still pointing at the object, and a takeover redirects entries without changing
 * their handles.
 */
#include "host/AlertViewDelegate.h"

#include "engine/base/Log.h"

#include <climits>
#include <unordered_map>

namespace {

struct Registry {
    std::unordered_map<int, AlertViewDelegate*> live;
    int lastHandle = 0;

    // Counts up from 1 so that a handle is not given out again while the run is young; after
    // INT_MAX it starts over, skipping the handles still in use.
    int add(AlertViewDelegate* delegate)
    {
        do {
            // From INT_MAX the count goes to 1, and if 1 and 2 are still live the result is 3; 0
            // is not handed out.
            lastHandle = lastHandle == INT_MAX ? 1 : lastHandle + 1;
        } while (live.count(lastHandle) != 0);
        live.emplace(lastHandle, delegate);
        return lastHandle;
    }
};

Registry& registry()
{
    // Built on first use, so a delegate constructed during static initialization finds it ready.
    static Registry instance;
    return instance;
}

}  // namespace

AlertViewDelegate::AlertViewDelegate() : handle_(registry().add(this)) {}

AlertViewDelegate::~AlertViewDelegate()
{
    std::unordered_map<int, AlertViewDelegate*>& live = registry().live;
    // A handle listed here may since have passed to another delegate, so an entry is erased only
    // while it still points at this one.
    for (int handle : takenOver_)
        if (auto found = live.find(handle); found != live.end() && found->second == this)
            live.erase(found);
    if (auto found = live.find(handle_); found != live.end() && found->second == this)
        live.erase(found);
}

void AlertViewDelegate::takeOverAlertsOf(const AlertViewDelegate& replaced)
{
    if (&replaced == this)
        return;
    std::unordered_map<int, AlertViewDelegate*>& live = registry().live;
    // Takeovers chain: if delegate 5 took over handle 3, the one replacing 5 receives both 3 and
    // 5.
    std::vector<int> handles = replaced.takenOver_;
    handles.push_back(replaced.handle_);
    for (int handle : handles) {
        auto found = live.find(handle);
        if (found == live.end() || found->second != &replaced)
            continue;
        found->second = this;
        takenOver_.push_back(handle);
    }
}

AlertViewDelegate* AlertViewDelegate::delegateForHandle(int handle)
{
    auto found = registry().live.find(handle);
    return found == registry().live.end() ? nullptr : found->second;
}

bool AlertViewDelegate::deliverClick(int handle, int tag, int index)
{
    if (handle == 0)
        return false;
    AlertViewDelegate* delegate = delegateForHandle(handle);
    if (!delegate) {
        engine::log("Alert button %d of alert %d for delegate %d, which is gone; ignored", index, tag, handle);
        return false;
    }
    delegate->clickedButtonAtIndex(tag, index);
    return true;
}
