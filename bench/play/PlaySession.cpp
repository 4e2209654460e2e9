/*
 * Runs one headless game for the whole program and steers it to the scene to be measured. The
 * game, its log and its temporary directory live in a single file-wide session that start() fills
 * and stop() tears down. The other calls go through shared(), so they are valid only between a
 * successful start() and stop().
 */
#include "bench/play/PlaySession.h"

#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/MenuPages.h"
#include "menus/MenuScene.h"
#include "menus/PuzzleMenu.h"
#include "theme/CurrentTheme.h"
#include "theme/ThemeManager.h"

#include <cstdlib>
#include <filesystem>

namespace play_bench {

namespace {
std::unique_ptr<PlaySession> session;
}  // namespace

bool PlaySession::start(int width, int height, std::string& error)
{
    std::error_code fsError;
    std::string pattern = (std::filesystem::temp_directory_path(fsError) / "tarnix-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary data directory";
        return false;
    }
    // The constructor is private, which rules out make_unique. The directory is stored before the
    // launch so that stop() can remove it if the launch fails.
    session.reset(new PlaySession());
    session->dataDir_ = pattern;
    session->log_.open(pattern + "/bench.log");
    engine::setLogSink([](const std::string& line) { session->log_ << line << '\n'; });
    session->game_ = soak::HeadlessGame::launch(pattern, error, {}, width, height);
    if (!session->game_) {
        stop();
        return false;
    }
    return true;
}

void PlaySession::stop()
{
    if (!session)
        return;
    // Copied because the session dies before its directory is removed. The game goes first, while
    // its log lines still have a stream; then the sink, which writes through the session, is
    // detached.
    std::string dataDir = session->dataDir_;
    session->game_.reset();
    engine::setLogSink({});
    session.reset();
    std::error_code fsError;
    std::filesystem::remove_all(dataDir, fsError);
}

PlaySession& PlaySession::shared()
{
    return *session;
}

void PlaySession::useTheme(int theme)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    Config* config = globals->getConfig();
    if (!config || configuredThemeId() == theme)
        return;
    config->setTheme(static_cast<unsigned>(theme), false);
    config->updateDatabase();
    if (ThemeManager* manager = currentTheme())
        manager->updateTheme(theme);
}

Game* PlaySession::showGame(unsigned mode, unsigned pack, unsigned puzzle)
{
    return game_->showGame(mode, pack, puzzle);
}

engine::Layer* PlaySession::showMenuPage(uint32_t page)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    globals->setFirstMenuShow(false);
    globals->setMenuPageToShow(page);
    MenuScene* menus = MenuScene::create();
    if (!menus)
        return nullptr;
    engine::Director::shared()->replaceScene(menus);
    // One step lets the director take up the new scene and draw it before the page is returned.
    driver().step();
    return menus->getMultiplex()->getLayer(page);
}

PuzzleMenu* PlaySession::showBrowser(unsigned pack, unsigned subPack)
{
    // The pack is set first because showMenuPage builds the browser. The cast passes on a null
    // page as null.
    PuzzleMenu::setPackNumber(pack, subPack);
    return dynamic_cast<PuzzleMenu*>(showMenuPage(kPuzzleMenuPage));
}

engine::Point PlaySession::framePixelOf(const engine::Node& node, const engine::Point& local)
{
    return engine::Director::shared()->convertToUI(node.convertToWorldSpace(local));
}

}  // namespace play_bench
