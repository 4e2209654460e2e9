/*
 * Turns a storage state into at most one alert, in the player's language, whose answer nobody
 * hears.
 */
#include "web/StorageNotice.h"

#include "web/WebHost.h"

namespace web {

namespace {

// The texts' ids in the game's string tables.
constexpr unsigned kNotKeptId = 900;
constexpr unsigned kOtherTabId = 901;
constexpr unsigned kOkId = 6;

}  // namespace

void StorageNotice::say(WebHost& host, DataStore::State state)
{
    // Kept data leaves the flag unset, so a write refused later can still be told.
    if (state == DataStore::State::Kept || said_)
        return;
    // After a notice at the start, a refused write adds no second one.
    said_ = true;
    std::string message =
        state == DataStore::State::OtherTab
            ? host.getLocalizeString(kOtherTabId, "The game is open in another tab. Progress made in this tab will not be kept.")
            : host.getLocalizeString(kNotKeptId, "This browser does not let the game store its data. You can play, but progress will not be kept.");
    host.alertView(nullptr, 0, "", message, host.getLocalizeString(kOkId, "OK"), {});
}

}  // namespace web
