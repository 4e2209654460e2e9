#include "web/WebApplication.h"

#include "desktop/DatabasePlacement.h"
#include "desktop/DesktopHost.h"
#include "desktop/StringTable.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/RenderBackend.h"
#include "engine/platform/FileUtils.h"
#include "launch/LaunchGame.h"
#include "web/DataStore.h"
#include "web/StorageNotice.h"
#include "web/WebLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>

namespace web {

namespace {

// Where the page's files are: the resources packed with the program, and the directory kept in
// the browser's storage.
constexpr const char* kResourceRoot = "/assets";
constexpr const char* kDataDirectory = "/data";
// The frame the game draws, in pixels; the page scales it to fit, letterboxed.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 960;

// Everything the running game needs; it lives as long as the page.
struct WebGame {
    desktop::DesktopHost host;
    std::unique_ptr<WebLoop> loop;
    StorageNotice notice;
};
WebGame* game = nullptr;

void dataReady(DataStore::State state)
{
    WebGame& running = *game;
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setWritablePath(kDataDirectory);
    engine::log("Data: %s", files.getWritablePath().c_str());
    running.host.setDataDirectory(desktop::placeDatabases(kDataDirectory));
    running.host.setJapaneseStrings(desktop::StringTable::load("strings/ja.plist"));
    auto backend = engine::WindowBackend::create("Tarnix", kFrameWidth, kFrameHeight);
    if (!backend) {
        engine::log("Page: no canvas to draw on: %s", SDL_GetError());
        return;
    }
    engine::Director::shared()->setBackend(std::move(backend));
    running.host.setShowsAlerts(true);
    if (!launchGame(running.host, splashScene)) {
        engine::log("Page: the game could not be launched");
        return;
    }
    running.notice.say(running.host, state);
    running.loop = std::make_unique<WebLoop>(running.host);
    running.loop->start();
    EM_ASM({
        if (Module.tarnixStarted)
            Module.tarnixStarted();
    });
}

}  // namespace

int startApplication()
{
    std::string error;
    if (!startPlatform(error)) {
        engine::log("Page: %s", error.c_str());
        return 1;
    }
    engine::FileUtils::shared().setResourceRoot(kResourceRoot);
    engine::log("Resources: %s", engine::FileUtils::shared().resourceRoot().c_str());
    game = new WebGame();
    bool ownsData = EM_ASM_INT({ return Module.tarnixOwnsData === false ? 0 : 1; });
    DataStore::open(kDataDirectory, ownsData, dataReady, [] { game->notice.say(game->host, DataStore::State::Refused); });
    return 0;
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void tarnix_web_back()
{
    if (web::game && web::game->loop)
        web::game->loop->back();
}

EMSCRIPTEN_KEEPALIVE void tarnix_web_visibility(int visible)
{
    if (web::game && web::game->loop)
        web::game->loop->setVisible(visible != 0);
}

}
