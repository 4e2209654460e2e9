/*
 * Passes the back key and pasted text to the registered delegates through one shared delivery
 * routine. A delegate is retained when added and released when removed, so the listed pointers
 * stay valid.
 */
#include "engine/touch/KeypadDispatcher.h"

#include "engine/director/Director.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    // Ignoring duplicates keeps one retain matched to one release.
    if (!delegate || isRegistered(delegate))
        return;
    delegate->keypadDelegateRetain();
    delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    auto it = std::find(delegates_.begin(), delegates_.end(), delegate);
    if (it == delegates_.end())
        return;
    // Erased before the release, which may destroy the delegate and call back into this
    // dispatcher.
    delegates_.erase(it);
    delegate->keypadDelegateRelease();
}

void KeypadDispatcher::removeAllDelegates()
{
    // The list is emptied first, so that a release that calls back cannot disturb the loop.
    std::vector<KeypadDelegate*> removed;
    removed.swap(delegates_);
    for (KeypadDelegate* d : removed)
        d->keypadDelegateRelease();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

template <class Call>
void KeypadDispatcher::deliver(Call call)
{
    // Delegates may unregister (or register others) while they handle the key: deliver to those
    // registered when the key arrived that are still registered, each kept alive for the call.
    if (!dispatchEvents_)
        return;
    Director::shared()->setNeedsDraw();
    std::vector<KeypadDelegate*> snapshot = delegates_;
    // All are retained before the first call, since one handler may drop the last outside
    // reference to a later delegate.
    for (KeypadDelegate* d : snapshot)
        d->keypadDelegateRetain();
    for (KeypadDelegate* d : snapshot)
        if (isRegistered(d))
            call(*d);
    for (KeypadDelegate* d : snapshot)
        d->keypadDelegateRelease();
}

void KeypadDispatcher::dispatchBackClicked()
{
    deliver([](KeypadDelegate& d) { d.keyBackClicked(); });
}

void KeypadDispatcher::dispatchTextPasted(const std::string& text)
{
    deliver([&text](KeypadDelegate& d) { d.textPasted(text); });
}

}  // namespace engine
