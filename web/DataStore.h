#pragma once

#include <functional>
#include <string>

namespace web {

// The data directory kept in the browser's IndexedDB. Opening it mounts the directory and reads
// the stored files in; from then on every change under it (a record, the version file, the users
// database) is written back once the frame that made it has ended. Only the tab that owns the
// game's data writes: a second tab reads the stored files and keeps its changes in memory.
class DataStore {
public:
    enum class State {
        Kept,       // changes are stored
        Refused,    // the browser gives no storage: the game plays on, nothing is kept
        OtherTab,   // another tab owns the data: nothing is written from this one
    };

    // Mounts `directory` and reads it in, then calls `ready` once with how the data is kept. Later,
    // a write the browser refuses calls `writeRefused` once.
    static void open(const std::string& directory, bool ownsData, std::function<void(State)> ready,
                     std::function<void()> writeRefused);
};

}  // namespace web
