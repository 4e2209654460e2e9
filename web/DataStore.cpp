/*
 * Keeps a directory in IndexedDB through Emscripten's IDBFS and reports the outcome to C++
 * callbacks. Opening stores the callbacks and starts the script, which reads the stored files in
 * and answers through the exported functions at the bottom. In the tab that owns the data, the
 * script then wraps the file system's changing calls to schedule write-backs.
 */
#include "web/DataStore.h"

#include "engine/base/Log.h"

#include <emscripten.h>

#include <utility>

namespace web {

namespace {

std::function<void(DataStore::State)> readyCallback;
std::function<void()> refusedCallback;

// Mounts the directory on IndexedDB and reads it in. Writes are noticed by wrapping the file
// system's calls that change files; one write-back runs after the frame that changed anything, and a change made
// while one runs is written by another right after it.
EM_JS(void, mountDataDirectory, (const char* directoryText, int ownsData), {
    const directory = UTF8ToString(directoryText);
    FS.mkdirTree(directory);
    const finish = (state) => Module.ccall('tarnix_web_data_ready', null, ['number'], [state]);
    try {
        FS.mount(IDBFS, {}, directory);
    } catch (error) {
        console.log('DataStore: cannot mount the data directory: ' + error);
        finish(1);
        return;
    }
    FS.syncfs(true, (error) => {
        if (error) {
            console.log('DataStore: the browser gives no storage: ' + error);
            finish(1);
            return;
        }
        if (!ownsData) {
            // Leaves before the calls are wrapped, so this tab never starts a write-back.
            finish(2);
            return;
        }
        let writing = false;
        let again = false;
        let refused = false;
        const write = () => {
            writing = true;
            again = false;
            FS.syncfs(false, (writeError) => {
                writing = false;
                if (writeError && !refused) {
                    // Reported for the first failure only. Later changes still try to write, but
                    // their failures stay silent.
                    refused = true;
                    console.log('DataStore: the browser refused a write: ' + writeError);
                    Module.ccall('tarnix_web_write_refused', null, [], []);
                }
                if (again)
                    write();
            });
        };
        const changed = (path) => {
            if (typeof path !== 'string' || !(path === directory || path.startsWith(directory + '/')))
                return;
            if (writing) {
                // The running write may already have passed this file, so its end starts another.
                again = true;
            } else if (!again) {
                // Outside a write the flag means that one is scheduled: fifty changes in a row set
                // a single timer, which fires after the current script task has ended. The write
                // clears the flag as it starts.
                again = true;
                setTimeout(write, 0);
            }
        };
        const pathOf = (target) => {
            if (typeof target === 'string')
                return target;
            const stream = typeof target === 'number' ? FS.getStream(target) : target;
            return stream && stream.path;
        };
        for (const name of ['write', 'rename', 'unlink', 'rmdir', 'mkdir', 'truncate', 'ftruncate']) {
            // Wrapped only after the read-in has finished, so loading the stored files does not
            // count as a change. The calls name their target differently, by path, stream or
            // descriptor, which pathOf evens out.
            const original = FS[name];
            FS[name] = function (...args) {
                // The real call comes first: if it throws, no write is scheduled.
                const result = original.apply(this, args);
                changed(pathOf(args[0]));
                // Both ends count, so a file moved into the directory from outside it is stored
                // too.
                if (name === 'rename')
                    changed(pathOf(args[1]));
                return result;
            };
        }
        finish(0);
    });
});

}  // namespace

void DataStore::open(const std::string& directory, bool ownsData, std::function<void(State)> ready,
                     std::function<void()> writeRefused)
{
    // Both callbacks must be in place before the mount, since a failed mount reports back before
    // the call below returns.
    readyCallback = std::move(ready);
    refusedCallback = std::move(writeRefused);
    mountDataDirectory(directory.c_str(), ownsData ? 1 : 0);
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void tarnix_web_data_ready(int state)
{
    using State = web::DataStore::State;
    // The numbers are those the script passes to finish: 0 kept, 1 refused, anything else another
    // tab.
    State kept = state == 0 ? State::Kept : state == 1 ? State::Refused : State::OtherTab;
    engine::log("DataStore: %s", kept == State::Kept      ? "the data directory is kept in the browser"
                                 : kept == State::Refused ? "the browser keeps nothing; playing on without storage"
                                                          : "another tab owns the data; nothing is written here");
    // Emptied before the call, so it runs at most once and what it captured is released
    // afterwards.
    if (auto ready = std::exchange(web::readyCallback, nullptr))
        ready(kept);
}

EMSCRIPTEN_KEEPALIVE void tarnix_web_write_refused()
{
    // Not emptied here: that it runs once rests on the script's refused flag.
    if (web::refusedCallback)
        web::refusedCallback();
}

}
