#include "web/WebApplication.h"

#include "app/DatabasePlacement.h"
#include "engine/base/DecimalText.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/RenderBackend.h"
#include "engine/nodes/TagPath.h"
#include "engine/platform/FileUtils.h"
#include "host/StringTable.h"
#include "launch/LaunchGame.h"
#include "web/DataStore.h"
#include "web/StorageNotice.h"
#include "web/WebHost.h"
#include "web/WebLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

namespace {

// Where the page's files are: the resources packed with the program, and the directory kept in
// the browser's storage.
constexpr const char* kResourceRoot = "/assets";
constexpr const char* kDataDirectory = "/data";
// The frame the game is launched on, in pixels, which picks the medium screen class's art; the frame
// then takes the canvas's size.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 960;

// Everything the running game needs; it lives as long as the page.
struct WebGame {
    WebHost host;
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
    running.host.setDataDirectory(placeDatabases(kDataDirectory));
    running.host.setJapaneseStrings(StringTable::load("strings/ja.plist"));
    // The canvas: SDL fits its pixels to the page at each resize of a resizable window.
    SDL_Window* window = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                             ? SDL_CreateWindow("Tarnix", 0, 0, kFrameWidth, kFrameHeight,
                                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)
                             : nullptr;
    if (!window) {
        engine::log("Page: no canvas to draw on: %s", SDL_GetError());
        return;
    }
    auto backend = engine::WindowBackend::create(window, kFrameWidth, kFrameHeight);
    if (!backend) {
        engine::log("Page: the canvas cannot be drawn on");
        return;
    }
    engine::Director::shared()->setBackend(std::move(backend));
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

EMSCRIPTEN_KEEPALIVE void tarnix_web_paste(const char* text)
{
    if (web::game && web::game->loop)
        web::game->loop->paste(text);
}

EMSCRIPTEN_KEEPALIVE void tarnix_web_alert_answered(int index)
{
    if (web::game)
        web::game->host.answerAlert(index);
}

// The frame pixel at the centre of the visible node a tag path ("4097/0/1002") finds, as
// y * 65536 + x in whole pixels; -1 when there is none. The page turns it into a point on the page
// for scripts that play the game.
EMSCRIPTEN_KEEPALIVE int tarnix_web_node_centre(const char* tagPath)
{
    std::vector<int> tags;
    for (std::string_view rest = tagPath; !rest.empty();) {
        size_t slash = rest.find('/');
        std::optional<float> tag = engine::parseDecimal(rest.substr(0, slash));
        if (!tag)
            return -1;
        tags.push_back(static_cast<int>(*tag));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    std::optional<engine::Point> centre = engine::visibleCentreAtTagPath(tags);
    if (!centre || centre->x < 0 || centre->y < 0)
        return -1;
    return static_cast<int>(centre->y) * 65536 + static_cast<int>(centre->x);
}

// How many frames the director has drawn, for the page's frame timings.
EMSCRIPTEN_KEEPALIVE double tarnix_web_frames_drawn()
{
    return static_cast<double>(engine::Director::shared()->getTotalFrames());
}

EMSCRIPTEN_KEEPALIVE void tarnix_web_visibility(int visible)
{
    if (web::game && web::game->loop)
        web::game->loop->setVisible(visible != 0);
}

}
