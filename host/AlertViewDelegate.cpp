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
            lastHandle = lastHandle == INT_MAX ? 1 : lastHandle + 1;
        } while (live.count(lastHandle) != 0);
        live.emplace(lastHandle, delegate);
        return lastHandle;
    }
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

}  // namespace

AlertViewDelegate::AlertViewDelegate() : handle_(registry().add(this)) {}

AlertViewDelegate::~AlertViewDelegate()
{
    registry().live.erase(handle_);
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
