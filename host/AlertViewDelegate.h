#pragma once

#include <vector>

// Receives the button pressed on an alert that the host shows (HostBridge::alertView).
//
// The host identifies the receiver of a press by a handle it got with the alert and hands back
// unchanged. A handle is a small positive number from a registry of live delegates, never an
// address: every delegate registers on construction under a handle no other delegate has had in
// this run, and leaves the registry when it is destroyed, so a press that arrives after its
// delegate has gone, or that names 0 or a handle never given out, reaches nobody. The registry
// belongs to the main thread, like every alert and every callback; it takes no locks. A delegate
// made to stand in for another (a page made again for a new window shape) may take over the
// other's handles, so that the answers to alerts it left open reach the new one.
class AlertViewDelegate {
public:
    AlertViewDelegate(const AlertViewDelegate&) = delete;
    AlertViewDelegate& operator=(const AlertViewDelegate&) = delete;

    virtual void clickedButtonAtIndex(int tag, int index) = 0;

    // The handle to give the host with an alert; never 0.
    int alertHandle() const { return handle_; }
    // From now on the presses for the handles of `replaced` (its own and those it took over)
    // reach this delegate, also after `replaced` is gone; they leave the registry with this one.
    void takeOverAlertsOf(const AlertViewDelegate& replaced);

    // The live delegate registered under `handle`, or null.
    static AlertViewDelegate* delegateForHandle(int handle);
    // Reports a press to the delegate under `handle`; false, and nothing happens, for 0 or a
    // handle that names no live delegate.
    static bool deliverClick(int handle, int tag, int index);

protected:
    AlertViewDelegate();
    virtual ~AlertViewDelegate();

private:
    int handle_;
    std::vector<int> takenOver_;
};
