/*
 * Keeps delegates sorted by priority and offers a press to them in turn, then to the focus
 * navigator. The list holds a retain on a delegate from addDelegate until its removal, and
 * dispatchKey walks a copy because handlers may change the list.
 */
#include "engine/keys/KeyDispatcher.h"

#include <algorithm>

namespace engine {

void KeyDispatcher::addDelegate(KeyDelegate* delegate, int priority)
{
    if (!delegate || isRegistered(delegate))
        return;
    delegate->keyDelegateRetain();
    // upper_bound lands after equal priorities: with 0, 5, 5 in the list, another 5 goes last and
    // a 3 goes second.
    auto after = std::upper_bound(delegates_.begin(), delegates_.end(), priority,
                                  [](int p, const Entry& entry) { return p < entry.priority; });
    delegates_.insert(after, Entry{delegate, priority});
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate)
{
    auto it = std::find_if(delegates_.begin(), delegates_.end(),
                           [delegate](const Entry& entry) { return entry.delegate == delegate; });
    if (it == delegates_.end())
        return;
    // The entry goes first, in case the release ends the delegate's life.
    delegates_.erase(it);
    delegate->keyDelegateRelease();
}

void KeyDispatcher::removeAllDelegates()
{
    std::vector<Entry> removed;
    removed.swap(delegates_);
    for (const Entry& entry : removed)
        entry.delegate->keyDelegateRelease();
}

bool KeyDispatcher::isRegistered(const KeyDelegate* delegate) const
{
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [delegate](const Entry& entry) { return entry.delegate == delegate; });
}

bool KeyDispatcher::dispatchKey(const KeyPress& press)
{
    if (!dispatchEvents_)
        return true;
    std::vector<Entry> snapshot = delegates_;
    // These retains keep a delegate alive until the loop is over, even if a handler removes it.
    for (const Entry& entry : snapshot)
        entry.delegate->keyDelegateRetain();
    bool used = false;
    for (const Entry& entry : snapshot)
        if (!used && isRegistered(entry.delegate))
            used = entry.delegate->keyPressed(press);
    for (const Entry& entry : snapshot)
        entry.delegate->keyDelegateRelease();
    return used || focus_.keyPressed(press);
}

}  // namespace engine
