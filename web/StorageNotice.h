#pragma once

#include "web/DataStore.h"

namespace web {

class WebHost;

// Tells the player, once per page, when progress will not be kept: the browser gives no storage
// (a private window, a full quota) or another tab owns the game's data. Data that is kept says
// nothing.
class StorageNotice {
public:
    void say(WebHost& host, DataStore::State state);

private:
    bool said_ = false;
};

}  // namespace web
